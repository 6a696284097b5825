dedar_benchmark(bench_draw ${CMAKE_CURRENT_SOURCE_DIR}/DrawBench.cpp LINKS dedar_editor dedar_test_db)
target_compile_definitions(bench_draw PRIVATE DEDAR_DEMO_DIR="${PROJECT_SOURCE_DIR}/db/demo")
