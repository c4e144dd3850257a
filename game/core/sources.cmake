list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/billboard_2d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/counted_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entity_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fading_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_global_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/observer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/string_const.cpp
  ${CMAKE_CURRENT_LIST_DIR}/training.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils.cpp
)
