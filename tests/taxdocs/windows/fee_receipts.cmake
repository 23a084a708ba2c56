# The fee receipt windows, the sworn statement 1879 and their menu entries.
tesela_test(tesela_fee_receipts_windows_tests QT
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/fee_windows_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/fee_pdf_test.cpp
    DEPENDS tesela_taxdocs_windows tesela_test_book tesela_test_support tesela_test_qt_application
        tesela_store_parameters)
