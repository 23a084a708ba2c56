# The viewer's copy of a voucher and the library's restore.
tesela_test(tesela_voucher_view_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/voucher_view_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/library_restore_test.cpp
    DEPENDS tesela_test_book tesela_vouchers)
