dedar_benchmark(bench_setup ${CMAKE_CURRENT_SOURCE_DIR}/SetupBench.cpp LINKS dedar_setup)
