list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/popup_shop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_item.cpp
)
