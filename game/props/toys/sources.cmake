list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/basketball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billard_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billiard_ball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billiard_hole.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billiard_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/football.cpp
  ${CMAKE_CURRENT_LIST_DIR}/huh_cat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nintendo_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_look_down_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pop_cat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uia_cat_anim_event.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uiia_cat.cpp
)
