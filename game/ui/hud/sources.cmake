list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/expression_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_play_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reaction_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/top_ui.cpp
)
