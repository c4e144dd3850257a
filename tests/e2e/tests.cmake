list(APPEND E2E_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/determinism_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/family_day_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grandparents_prank_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hall_door_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hands_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/intruders_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mother_brother_prank_road_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_tour_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prank_props_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prank_road_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reactions_scene_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seats_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_run_test.cpp
)
