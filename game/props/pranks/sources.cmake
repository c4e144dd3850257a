list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/archery_board_prank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/brother_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cockroach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cup_of_tea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/disk_machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/egg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firework.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firework_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gas_oven.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hamburger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lawn_mower.cpp
  ${CMAKE_CURRENT_LIST_DIR}/microwave_oven.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notebook.cpp
)
