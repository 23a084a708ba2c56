# The spreadsheet export of a long grid, .xlsx against .xls.
tesela_bench(tesela_export_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/xlsx_export_bench.cpp
    DEPENDS tesela_common_export benchmark::benchmark)
