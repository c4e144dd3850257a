add_executable(core_bench ${CMAKE_CURRENT_LIST_DIR}/core_bench.cpp)
larkwood_link_engine(core_bench)
target_link_libraries(core_bench PRIVATE benchmark::benchmark)
