list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/energy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotten_egg_test.cpp
)
