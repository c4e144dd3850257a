list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/faulty_vfs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_value_store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/write_listener_test.cpp
)
