dedar_benchmark(bench_login ${CMAKE_CURRENT_SOURCE_DIR}/LoginBench.cpp LINKS dedar_app dedar_script_host dedar_test_db)
