list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fire_extinguisher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flame_oven.cpp
)
