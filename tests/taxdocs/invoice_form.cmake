# The invoice form: its layout on empresa.Ini, the drawing of a document at the layout's
# positions and the print of a stored document (golden page in invoice_golden/;
# TESELA_REGENERATE_GOLDEN=1 rewrites it).
tesela_test(tesela_invoice_form_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/invoice_layout_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_drawing_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_test.cpp
    DEPENDS tesela_taxdocs tesela_test_book tesela_test_support)
target_compile_definitions(tesela_invoice_form_tests PRIVATE
    TESELA_INVOICE_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/invoice_golden")
