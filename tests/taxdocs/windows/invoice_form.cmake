# The invoice form's layout window offscreen on the test book, and the invoice replayed to PDF.
tesela_test(tesela_invoice_form_windows_tests QT
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tformdeffacturas_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_pdf_test.cpp
    DEPENDS tesela_taxdocs_windows tesela_test_book tesela_test_support
        tesela_test_qt_application Qt6::Test)
