dedar_benchmark(bench_orders ${CMAKE_CURRENT_SOURCE_DIR}/OrdersBench.cpp LINKS dedar_app dedar_script_host dedar_test_db)
