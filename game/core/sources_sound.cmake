list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager.cpp
)
