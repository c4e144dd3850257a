list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tictactoe_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trainings_test.cpp
)
