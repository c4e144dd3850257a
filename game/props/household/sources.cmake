list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/basketball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/computer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/door.cpp
  ${CMAKE_CURRENT_LIST_DIR}/droppings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flame_oven.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pet_food_bowl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/piano.cpp
  ${CMAKE_CURRENT_LIST_DIR}/robot_charge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swing_chair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/television.cpp
)
