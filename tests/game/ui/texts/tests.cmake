list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/localised_texts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shipped_labels_test.cpp
)
