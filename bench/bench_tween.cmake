add_executable(tween_bench ${CMAKE_CURRENT_LIST_DIR}/tween_bench.cpp)
larkwood_link_engine(tween_bench)
target_link_libraries(tween_bench PRIVATE benchmark::benchmark)
