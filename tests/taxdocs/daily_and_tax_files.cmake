# Daily sales receipts (amount rules, storage, the daily book: golden pages in golden/daily_*)
# and the tax authority's book files (byte for byte against golden/tax_file_*; those are written
# by hand, never regenerated).
tesela_test(tesela_daily_and_tax_file_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/daily_receipt_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tax_file_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/daily_book_test.cpp
    DEPENDS tesela_test_book tesela_test_support tesela_taxdocs)
target_compile_definitions(tesela_daily_and_tax_file_tests PRIVATE
    TESELA_DAILY_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
