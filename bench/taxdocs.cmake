# The sales and purchase books of a month of 20 000 documents.
tesela_bench(tesela_taxdocs_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/taxdocs_book_bench.cpp
    DEPENDS tesela_test_book tesela_taxdocs benchmark::benchmark)
