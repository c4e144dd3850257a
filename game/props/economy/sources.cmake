list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gacha_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gloves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lucky_spin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/money.cpp
  ${CMAKE_CURRENT_LIST_DIR}/money_bag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monkey_house.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monkey_house_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monkey_house_shelf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parent_interactable_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reward_flight.cpp
)
