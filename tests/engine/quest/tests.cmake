list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/counters_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_system_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quest_test.cpp
)
