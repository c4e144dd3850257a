list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/guns_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/projectiles_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scale_gun_test.cpp
)
