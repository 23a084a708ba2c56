# The invoice form: its layout and its print.
target_sources(tesela_taxdocs PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/invoice_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_data.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_print.cpp)
