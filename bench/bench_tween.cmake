add_executable(tween_bench ${CMAKE_CURRENT_LIST_DIR}/tween_bench.cpp)
larkwood_link_engine(tween_bench)
target_link_libraries(tween_bench PRIVATE benchmark::benchmark)
# Its per-tween figure through the benchmark script's reader, which refuses a figure outside the
# range its unit allows on this machine.
add_test(NAME tween_bench_units
         COMMAND sh -c "\"$<TARGET_FILE:tween_bench>\" --benchmark_filter=BM_TweenStep --benchmark_min_time=0.05 --benchmark_format=json | python3 \"${PROJECT_SOURCE_DIR}/scripts/bench_figures.py\" tween_bench")
