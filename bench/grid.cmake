dedar_benchmark(bench_grid ${CMAKE_CURRENT_SOURCE_DIR}/GridBench.cpp LINKS dedar_lib_grid dedar_test_db)
