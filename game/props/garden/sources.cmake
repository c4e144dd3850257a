list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/state_tree_pot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/watering_can.cpp
)
