# "Comprobante" and "Sus Análisis" on a year of 400 000 lines and 150 000 analysis rows, beside
# plain SQL joins finding the same rows.
tesela_bench(tesela_verification_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/verification_bench.cpp
    DEPENDS tesela_test_book tesela_maintenance benchmark::benchmark)
