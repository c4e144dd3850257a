list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/food.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pet_food_bowl.cpp
)
