list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/arrow_indicator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator_test.cpp
)
