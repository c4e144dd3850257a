list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/npc_chase_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_copy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_health_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_ragdoll_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_transform_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reactions_test.cpp
)
