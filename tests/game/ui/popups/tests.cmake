list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/letter_rate_setting_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_out_of_energy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_relax_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_rewards_test.cpp
)
