# The deployment copy's write, read-back and re-run figures (bench/run.sh, cases verify and rerun).
add_executable(card_copy_bench ${CMAKE_CURRENT_LIST_DIR}/card_copy_bench.cpp)
target_link_libraries(card_copy_bench PRIVATE vesk_common)
