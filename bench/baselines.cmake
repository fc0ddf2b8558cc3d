# Baselines the benchmark suite (bench/run.sh) measures the jobs against.
add_executable(decode_baseline ${CMAKE_CURRENT_LIST_DIR}/decode_baseline.cpp)
target_link_libraries(decode_baseline PRIVATE PkgConfig::SPNG)
add_executable(read_baseline ${CMAKE_CURRENT_LIST_DIR}/read_baseline.cpp)
add_executable(copy_baseline ${CMAKE_CURRENT_LIST_DIR}/copy_baseline.cpp)
