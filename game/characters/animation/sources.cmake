list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/baby_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/brother_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/father_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grand_parent_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mother_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pet_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thief_animation.cpp
)
