# The cash book of a bank account of 20 000 lines (5 000 of them payments expanded into their
# documents) and the annual sales book of 60 000 documents, each against the bare SQL reading
# the same rows.
tesela_bench(tesela_cash_books_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/cash_books_bench.cpp
    DEPENDS tesela_test_book tesela_ledgers tesela_taxdocs benchmark::benchmark)
