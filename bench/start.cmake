dedar_benchmark(bench_start ${CMAKE_CURRENT_SOURCE_DIR}/StartBench.cpp LINKS dedar_app dedar_script_host dedar_test_db)
