list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/computer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/door.cpp
  ${CMAKE_CURRENT_LIST_DIR}/light_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/robot_charge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swing_chair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/television.cpp
  ${CMAKE_CURRENT_LIST_DIR}/washing_machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheelbarrow.cpp
)
