# The character base as far as the interaction framework needs it; the characters' issue
# completes it.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/npc.cpp
)
