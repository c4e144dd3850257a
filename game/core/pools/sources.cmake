list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/generic_poolable_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_pool_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pooling_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spawner.cpp
)
