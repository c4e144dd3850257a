list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/quest_container.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quest_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_steps.cpp
)
