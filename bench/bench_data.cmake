add_executable(data_bench ${CMAKE_CURRENT_LIST_DIR}/data_bench.cpp)
larkwood_link_engine(data_bench)
target_link_libraries(data_bench PRIVATE benchmark::benchmark)
