dedar_benchmark(bench_calc ${CMAKE_CURRENT_SOURCE_DIR}/CalcBench.cpp LINKS dedar_script_host dedar_test_db)
target_compile_definitions(bench_calc PRIVATE DEDAR_DEMO_DIR="${PROJECT_SOURCE_DIR}/db/demo")
