add_executable(world_bench ${CMAKE_CURRENT_LIST_DIR}/world_bench.cpp)
larkwood_link_all(world_bench)
target_link_libraries(world_bench PRIVATE benchmark::benchmark)
target_link_libraries(world_bench PRIVATE test_world larkwood_boot)
