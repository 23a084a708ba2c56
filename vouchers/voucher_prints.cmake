# The voucher prints of the voucher list: the six- and nine-column vouchers with their
# signature block, the summary by account and the list of headers.
target_sources(tesela_vouchers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/voucher_print_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/voucher_print_analysis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/voucher_print.cpp
    ${CMAKE_CURRENT_LIST_DIR}/voucher_print_summary.cpp)
target_link_libraries(tesela_vouchers PUBLIC tesela_output_listing)
