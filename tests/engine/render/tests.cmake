list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/camera_brain_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo_scene_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/material_mesh_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_system_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_pixels_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_visibility_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_canvas_pixels_test.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/world_canvas_pixels_test.cpp PROPERTIES COMPILE_OPTIONS "-isystem${IMGUI_INCLUDE_DIR}")
