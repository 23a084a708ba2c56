# The line-printer toolkit recording a long listing, with fixed and with Qt text widths.
tesela_bench(tesela_printing_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/printing_bench.cpp
    DEPENDS tesela_common_printing tesela_report Qt6::Gui benchmark::benchmark)
