list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/character_hits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cooldown_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/holding_bases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indoor_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interactable_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interaction_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lawn_mower_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/place_to_put.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prank_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/water_trigger.cpp
)
