# Centralizing a month of 5 000 documents with 20 000 items into one voucher.
tesela_bench(tesela_centralization_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/centralization_bench.cpp
    DEPENDS tesela_test_book tesela_taxdocs benchmark::benchmark)
