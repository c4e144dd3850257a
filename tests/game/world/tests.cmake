list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/game_navigation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/house_rooms_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/missions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_places_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prank_cameras_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_validator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_validator_test.cpp
)
