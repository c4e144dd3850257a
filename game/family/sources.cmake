list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/brother.cpp
  ${CMAKE_CURRENT_LIST_DIR}/family_pattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/father.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grandpa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/granny.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mother.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prank_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thief.cpp
  ${CMAKE_CURRENT_LIST_DIR}/willy_robot.cpp
)
