list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/analytics_journal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_open_banner_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/consent_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/full_screen_pause_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/native_banner_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notifications_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remote_config_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/revenue_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewarded_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/show_interstitial_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/waterfall_test.cpp
)
