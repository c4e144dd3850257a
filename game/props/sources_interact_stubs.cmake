# Props as far as the interaction framework needs them; the props' issue completes them.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/lawn_mower.cpp
)
