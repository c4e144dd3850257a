list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/agent_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bake_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/obstacle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/queries_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/straight_path_test.cpp
)
