# Sales and purchase documents: amounts, checks, storage, correlatives, books (golden pages in
# golden/; TESELA_REGENERATE_GOLDEN=1 rewrites them) and the imports.
tesela_test(tesela_taxdocs_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tax_amounts_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document_store_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tax_book_print_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document_import_test.cpp
    DEPENDS tesela_test_book tesela_taxdocs)
target_compile_definitions(tesela_taxdocs_tests PRIVATE
    TESELA_TAXDOCS_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
