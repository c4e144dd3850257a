list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/held_item_actions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_activity_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_audio_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_interaction_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_stat_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_movement_test.cpp
)
