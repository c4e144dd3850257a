list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/player_audio.cpp
)
