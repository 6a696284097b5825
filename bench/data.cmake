dedar_benchmark(bench_data ${CMAKE_CURRENT_SOURCE_DIR}/DataBench.cpp LINKS dedar_platform_data)
