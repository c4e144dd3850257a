list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/agri_product.cpp
  ${CMAKE_CURRENT_LIST_DIR}/agri_product_bucket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bee_hive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/neighbour_flower.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plant_seed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_tree_pot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/watering_can.cpp
)
