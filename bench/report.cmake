dedar_benchmark(bench_report ${CMAKE_CURRENT_SOURCE_DIR}/ReportBench.cpp LINKS dedar_editor dedar_test_db)
