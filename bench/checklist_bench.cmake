# Check list export and import benchmark on a converted catalog (tools/gen_large_catalog.py).
add_executable(checklist_bench ${CMAKE_CURRENT_LIST_DIR}/checklist_bench.cpp)
target_link_libraries(checklist_bench PRIVATE vesk_core)
