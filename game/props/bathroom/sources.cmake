list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bath_tub.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lavabo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/piss.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toilet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/water_tap.cpp
)
