list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/piano.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rocking_chair_dad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sand_bag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sit_pos.cpp
)
