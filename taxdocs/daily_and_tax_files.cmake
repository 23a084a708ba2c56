# Daily sales receipts with their book, and the tax authority's book files.
target_sources(tesela_taxdocs PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/daily_receipt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/daily_receipt_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/daily_book.cpp
    ${CMAKE_CURRENT_LIST_DIR}/daily_import.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tax_file_layouts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tax_file_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tax_file_documents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tax_file_writer.cpp)
