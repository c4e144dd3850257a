add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
larkwood_link_all(render_bench)
target_link_libraries(render_bench PRIVATE benchmark::benchmark PkgConfig::EPOXY test_world larkwood_boot)
