list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/draw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_fill_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointer_test.cpp
)
# The draw test opens a CPU-only ImGui context of its own.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/draw_test.cpp PROPERTIES COMPILE_OPTIONS "-isystem${IMGUI_INCLUDE_DIR}")
