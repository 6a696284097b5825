dedar_benchmark(bench_refdata ${CMAKE_CURRENT_SOURCE_DIR}/RefDataBench.cpp LINKS dedar_model_db dedar_test_db)
