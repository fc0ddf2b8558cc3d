# The conversion run through vesk's status window, offscreen (needs the Qt programs).
if(TARGET vesk_ui)
  add_executable(status_window_bench ${CMAKE_CURRENT_LIST_DIR}/status_window_bench.cpp)
  target_link_libraries(status_window_bench PRIVATE vesk_ui)
endif()
