dedar_benchmark(bench_export ${CMAKE_CURRENT_SOURCE_DIR}/ExportBench.cpp LINKS dedar_platform_export)
