list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/quest_container.cpp
)
