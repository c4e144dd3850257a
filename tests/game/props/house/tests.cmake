list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fixtures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/household_props_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/robot_charge_test.cpp
)
