# The text codec's benchmark (Google Benchmark). Included from bench/CMakeLists.txt:
#   include(${CMAKE_CURRENT_LIST_DIR}/codec.cmake)
# It calls coreutils "base64" as a comparison, so it needs that on the PATH when run.
find_package(benchmark REQUIRED)
add_executable(codec_bench ${CMAKE_CURRENT_LIST_DIR}/codec_bench.cpp)
target_compile_options(codec_bench PRIVATE ${VLCR_WARNINGS})
target_link_libraries(codec_bench PRIVATE data benchmark::benchmark)
# The tool's own encode and decode run as child processes beside base64.
add_dependencies(codec_bench vlcr-data)
