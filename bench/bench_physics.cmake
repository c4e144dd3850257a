add_executable(physics_bench ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
larkwood_link_engine(physics_bench)
target_link_libraries(physics_bench PRIVATE benchmark::benchmark)
