list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/character_hits_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cooldown_object_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/holding_bases_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interactable_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interaction_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prank_object_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/requirement_display_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trigger_volumes_test.cpp
)
