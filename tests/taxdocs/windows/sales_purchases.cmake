# The sales and purchase windows and their menu entries.
tesela_test(tesela_taxdocs_windows_tests QT
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tax_document_windows_test.cpp
    DEPENDS tesela_taxdocs_windows tesela_test_book tesela_test_support tesela_test_qt_application
        tesela_store_parameters)
