list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/billboard_2d_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/observer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/string_const_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils_navigation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils_test.cpp
)
