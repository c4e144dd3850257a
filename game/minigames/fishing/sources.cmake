list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fish_pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fishing_rod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_fishing.cpp
)
