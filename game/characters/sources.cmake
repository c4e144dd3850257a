list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/activity_selector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emoji_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_activity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_chase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_health.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_movement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_position.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_prank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_ragdoll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_reactions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stone.cpp
)
