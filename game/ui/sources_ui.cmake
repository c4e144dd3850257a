# Popups, the heads-up display, markers, reward flights and localised texts.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/base_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expression_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fly_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fly_exp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fly_money.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_play_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_multiple_strings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localize_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localized_string_with_change_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_relax.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reaction_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select_language_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/top_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_manager.cpp
)
# The interaction framework listed the strings class before it was complete.
list(REMOVE_DUPLICATES GAME_SOURCES)
