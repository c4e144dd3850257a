list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/billiards_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/football_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toys_scene_test.cpp
)
