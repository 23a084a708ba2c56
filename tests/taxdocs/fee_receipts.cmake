# Fee receipts received: amounts, entry checks, storage, correlatives, the month's deletion, the
# workbook import, the fee book and the year's certificates, summary and sworn statement 1879
# (golden pages in golden/fee_*; TESELA_REGENERATE_GOLDEN=1 rewrites them).
tesela_test(tesela_fee_receipts_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/fee_receipts_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/fee_books_test.cpp
    DEPENDS tesela_test_book tesela_test_support tesela_taxdocs)
target_compile_definitions(tesela_fee_receipts_tests PRIVATE
    TESELA_TAXDOCS_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
