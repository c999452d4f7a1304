# The text codec's benchmark (Google Benchmark). Included from bench/CMakeLists.txt:
#   include(${CMAKE_CURRENT_LIST_DIR}/codec.cmake)
# It calls coreutils "base64" as a comparison, so it needs that on the PATH when run.
# The tool's own encode and decode run as child processes beside base64.
vlcr_bench(codec_bench ${CMAKE_CURRENT_LIST_DIR}/codec_bench.cpp LINKS data DEPENDS vlcr-data)
