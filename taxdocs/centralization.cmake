# Centralization of a month of documents into a transfer voucher, and the checks of "&Verifica".
target_sources(tesela_taxdocs PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/centralization_documents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/centralization_voucher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/centralization.cpp
    ${CMAKE_CURRENT_LIST_DIR}/centralization_verification.cpp
    ${CMAKE_CURRENT_LIST_DIR}/centralization_selection.cpp)
