list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/animal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bubble_mind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chicken.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chicken_coop_door.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chicken_group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parrot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spider.cpp
)
