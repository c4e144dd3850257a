list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/assert_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_lookup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lifecycle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_accessors_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routine_test.cpp
)
