list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fire_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trigger_fire_object.cpp
)
