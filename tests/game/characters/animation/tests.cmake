list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/animation_drivers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies_test.cpp
)
