list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/beam_guns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/brel_laser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/energy_counter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fire_gun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_zones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotten_egg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/siren.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stink_spray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vacuum.cpp
)
