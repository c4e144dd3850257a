list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/base_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_food_machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_letter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_out_of_energy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_rate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_relax.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_repair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_rewards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_setting.cpp
)
