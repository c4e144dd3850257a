list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/box_fit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/broadphase_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/character_controller_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/islands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/joints_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kept_islands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_collisions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/push_out_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/queries_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rigidbody_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sync_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/waking_test.cpp
)
