# Image conversion benchmark (pictures made by tools/gen_large_pictures.py).
add_executable(image_bench ${CMAKE_CURRENT_LIST_DIR}/image_bench.cpp)
target_link_libraries(image_bench PRIVATE vesk_pictures)
