list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/game_start_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overview_camera_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
)
