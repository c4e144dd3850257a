list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/family_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/father_prank_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grandparents_test.cpp
)
