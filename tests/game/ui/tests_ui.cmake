list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fly_money_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localised_texts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_relax_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_manager_test.cpp
)
