list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/android_notifications.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notifications_manager.cpp
)
