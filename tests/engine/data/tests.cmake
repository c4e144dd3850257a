list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/json_fields_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/probe_components.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refused_inputs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_loading_test.cpp
)
