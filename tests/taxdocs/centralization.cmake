# Centralization of sales, purchases, fee receipts and daily receipts into vouchers, the marks of
# the selective runs and "&Verifica". A second session on the book comes from the voucher entry
# tests' support.
tesela_test(tesela_centralization_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/centralization_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/centralization_verification_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/vouchers/voucher_entry_support.cpp
    DEPENDS tesela_test_book tesela_taxdocs tesela_registers tesela_store_parameters)
