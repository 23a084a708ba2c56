# The list page's voucher prints: the voucher-number dialog as they ask it.
target_sources(tesela_vouchers_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/voucher_print_actions.cpp)
