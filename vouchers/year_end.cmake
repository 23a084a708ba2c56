# The store step of posting on named year tables, which posting and the year-end closing share.
target_sources(tesela_vouchers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/voucher_store.cpp)
