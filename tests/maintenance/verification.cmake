# The checks of "Verifica la Información" on damaged copies of the test book; the
# centralization fixture gives the documents and the centralization runs.
tesela_test(tesela_verification_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/verification_test.cpp
    DEPENDS tesela_test_book tesela_maintenance tesela_taxdocs tesela_registers
        tesela_store_parameters)
# "Lee Comprobante" on workbooks written by hand for each case.
tesela_test(tesela_verification_sheet_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/verification_sheet_test.cpp
    DEPENDS tesela_test_book tesela_maintenance PkgConfig::TESELA_SHEET_LIBZIP)
