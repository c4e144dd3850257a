list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/hud_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shipped_hud_test.cpp
)
