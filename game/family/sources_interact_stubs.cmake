# Family members and intruders as far as the interaction framework needs them.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/thief.cpp
  ${CMAKE_CURRENT_LIST_DIR}/granny.cpp
)
