# The subsidiary ledger of the accounts with auxiliaries: its reading by index ranges, the
# documents grid, the four reports and the grid's listing.
target_sources(tesela_vouchers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/auxiliary_analysis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auxiliary_documents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auxiliary_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auxiliary_grid_print.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auxiliary_query.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auxiliary_grid_sheet.cpp)
target_link_libraries(tesela_vouchers PUBLIC tesela_output_listing)
