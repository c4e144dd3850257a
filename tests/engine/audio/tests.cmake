list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/audio_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play_listener_test.cpp
)
