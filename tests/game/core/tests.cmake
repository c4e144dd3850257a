list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/observer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils_test.cpp
)
