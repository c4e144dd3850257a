list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fly_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fly_exp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fly_money.cpp
)
