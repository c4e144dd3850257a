list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ad_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ad_revenue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adjust_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads_not_ready_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/android_notifications.cpp
  ${CMAKE_CURRENT_LIST_DIR}/banner_mrec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_firebase_remote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firebase_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manager_ads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manager_ads_app_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manager_ads_consent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/native_banner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/native_interstitial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notifications_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_prefs_native.cpp
)
