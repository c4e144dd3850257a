list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/billboard_2d_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/counted_item_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/observer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/string_const_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/topic_payload_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/training_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils_navigation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils_test.cpp
)

# The same subscriptions with a listener of the wrong payload type: building it must fail, on
# that listener.
add_library(topic_payload_wrong OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/topic_payload_build.cpp)
target_compile_definitions(topic_payload_wrong PRIVATE LARKWOOD_WRONG_PAYLOAD)
set_target_properties(topic_payload_wrong PROPERTIES UNITY_BUILD OFF)  # compiled alone: its failure is the test
target_link_libraries(topic_payload_wrong PRIVATE larkwood_game)
add_test(NAME topic_payload_wrong_listener_does_not_compile
         COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target topic_payload_wrong)
set_tests_properties(topic_payload_wrong_listener_does_not_compile PROPERTIES
  PASS_REGULAR_EXPRESSION "topic_payload_build.cpp:21:[0-9]+: error: no matching function for call to .*game::Observer::AddObserver.const game::Topic<int>")
