dedar_benchmark(bench_xml ${CMAKE_CURRENT_SOURCE_DIR}/XmlBench.cpp LINKS dedar_lib)
