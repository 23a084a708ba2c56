# The voucher viewer's read-only copy of a voucher, the library's reading and its restore.
target_sources(tesela_vouchers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/voucher_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/library_restore.cpp)
