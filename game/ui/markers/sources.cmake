list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/arrow_indicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator.cpp
)
