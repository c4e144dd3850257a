list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/animal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animals_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pig_pen_test.cpp
)
