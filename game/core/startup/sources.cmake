list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overview_camera.cpp
)
