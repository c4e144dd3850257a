list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/held_item_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_activity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_interaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_movement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_stat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quest_control.cpp
)
