list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/economy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_pack_test.cpp
)
