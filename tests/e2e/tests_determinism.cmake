list(APPEND E2E_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/determinism_test.cpp
)
