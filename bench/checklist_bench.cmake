# Check list export and import benchmark on a converted catalog (tools/gen_large_catalog.py),
# and the writer of the checks it measures with (also used by bench/run.sh).
add_library(vesk_bench_checks STATIC ${CMAKE_CURRENT_LIST_DIR}/BenchChecks.cpp)
target_link_libraries(vesk_bench_checks PUBLIC vesk_checklist)
add_executable(checklist_bench ${CMAKE_CURRENT_LIST_DIR}/checklist_bench.cpp)
target_link_libraries(checklist_bench PRIVATE vesk_bench_checks)
add_executable(write_checks ${CMAKE_CURRENT_LIST_DIR}/write_checks.cpp)
target_link_libraries(write_checks PRIVATE vesk_bench_checks)
