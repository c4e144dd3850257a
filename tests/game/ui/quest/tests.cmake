list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/quest_container_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quest_manager_test.cpp
)
