list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gloves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parent_interactable_object.cpp
)
