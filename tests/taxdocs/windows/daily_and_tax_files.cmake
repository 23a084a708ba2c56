# The daily receipts window and the tax authority's file windows, with their menu entries.
tesela_test(tesela_daily_and_tax_file_windows_tests QT
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/daily_windows_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tax_file_windows_test.cpp
    DEPENDS tesela_taxdocs_windows tesela_test_book tesela_test_support tesela_test_qt_application
        tesela_store_parameters)
