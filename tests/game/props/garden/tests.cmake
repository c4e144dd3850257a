list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bee_hive_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/garden_test.cpp
)
