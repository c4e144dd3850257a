add_executable(persist_bench ${CMAKE_CURRENT_LIST_DIR}/persist_bench.cpp)
larkwood_link_all(persist_bench)
target_link_libraries(persist_bench PRIVATE benchmark::benchmark)
