list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/loading_multiple_strings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localize_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localized_string_with_change_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select_language_item.cpp
)
