list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/event_journal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/java_bridge_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_settings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_simulator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services_overlay_test.cpp
)
