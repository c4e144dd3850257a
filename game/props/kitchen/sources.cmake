list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/camp_fire.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coffee_machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/food.cpp
  ${CMAKE_CURRENT_LIST_DIR}/milk_bottle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pancake_dish.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pet_food_bowl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vending.cpp
)
