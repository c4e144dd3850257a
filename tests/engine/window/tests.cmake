list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/overlay_opaque_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay_pass_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_present_test.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/overlay_opaque_test.cpp ${CMAKE_CURRENT_LIST_DIR}/overlay_pass_test.cpp
                            PROPERTIES COMPILE_OPTIONS "-isystem${IMGUI_INCLUDE_DIR};-isystem${IMGUI_INCLUDE_DIR}/backends")
