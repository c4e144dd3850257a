list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/brother_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/family_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/father_prank_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grandparents_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mother_prank_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thief_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/willy_robot_test.cpp
)
