dedar_benchmark(bench_sketch ${CMAKE_CURRENT_SOURCE_DIR}/SketchBench.cpp LINKS dedar_model)
target_compile_definitions(bench_sketch PRIVATE DEDAR_DEMO_DIR="${PROJECT_SOURCE_DIR}/db/demo")
