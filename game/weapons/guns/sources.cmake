list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/disco_ball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/electric_plier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frost_gun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hand_gun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/magazine_guns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scale_gun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shot_display.cpp
)
