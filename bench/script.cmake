dedar_benchmark(bench_script ${CMAKE_CURRENT_SOURCE_DIR}/ScriptBench.cpp LINKS dedar_script)
target_compile_definitions(bench_script PRIVATE SCRIPT_BENCH_DIR="${CMAKE_CURRENT_SOURCE_DIR}/script")
