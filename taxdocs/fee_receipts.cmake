#Fee receipts received : entry and storage, the fee book, the year's certificates, summary and
#sworn statement 1879, and the workbook import.
target_sources(tesela_taxdocs PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               fee_receipt.cpp ${CMAKE_CURRENT_LIST_DIR} / fee_store.cpp ${CMAKE_CURRENT_LIST_DIR} /
               fee_book.cpp ${CMAKE_CURRENT_LIST_DIR} / fee_annual.cpp ${CMAKE_CURRENT_LIST_DIR} /
               fee_workbook.cpp)
