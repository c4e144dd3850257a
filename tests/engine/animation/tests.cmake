list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/animator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_test.cpp
)
