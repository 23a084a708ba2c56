# The query windows of the subsidiary ledger: "Documentos" and its grid window "Analisis".
target_sources(tesela_vouchers_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/auxiliary_window_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformanalisis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformdocumentos.cpp)
