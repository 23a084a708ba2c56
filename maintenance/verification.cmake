# The checks of "Verifica la Información". The rebuild of centralization analysis shares the
# builder of the centralization voucher; "Lee Comprobante" reads sheets and posts vouchers.
target_sources(tesela_maintenance PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/verification_run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verification_vouchers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verification_centralization.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verification_registers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verification_documents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verification_print.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verification_sheet.cpp)
target_link_libraries(tesela_maintenance PUBLIC tesela_taxdocs tesela_vouchers tesela_sheet)
