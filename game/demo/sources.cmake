list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ads_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billiards_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/body_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/economy_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fire_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hands_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/marker_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/minigames_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prank_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reactions_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scale_gun_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapons_demo.cpp
)
