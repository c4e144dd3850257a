list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/popup_boxing.cpp
)
