dedar_benchmark(bench_editor ${CMAKE_CURRENT_SOURCE_DIR}/EditorBench.cpp LINKS dedar_editor dedar_test_db)
