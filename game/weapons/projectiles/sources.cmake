list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bomb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explosion_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grenade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/projectiles.cpp
)
