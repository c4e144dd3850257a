list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/basketball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/football.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nintendo_switch.cpp
)
