# The game manager, the prank presentation and the entity manager.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/entity_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager.cpp
)
