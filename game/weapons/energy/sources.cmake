list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/siren.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stink_spray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vacuum.cpp
)
