# The list page's voucher prints, offscreen on the test book.
tesela_test(tesela_voucher_print_window_tests QT
    SOURCES voucher_print_window_test.cpp
    DEPENDS tesela_vouchers_windows tesela_test_book tesela_test_support
        tesela_test_qt_application Qt6::Test)
