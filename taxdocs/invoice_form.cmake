# The invoice form: its layout and its print.
target_sources(tesela_taxdocs PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/invoice_print.cpp)
