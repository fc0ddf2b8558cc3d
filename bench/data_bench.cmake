# Data conversion benchmark (catalogs made by tools/gen_large_catalog.py).
add_executable(data_bench ${CMAKE_CURRENT_LIST_DIR}/data_bench.cpp)
target_link_libraries(data_bench PRIVATE vesk_catalog)
