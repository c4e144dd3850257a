list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/archery_board_prank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firework_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lawn_mower.cpp
)
