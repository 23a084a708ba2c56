# The voucher viewer and the library window, offscreen on the test book.
tesela_test(tesela_voucher_viewer_windows_tests QT
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tformcomprobante_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tformbiblioteca_test.cpp
    DEPENDS tesela_vouchers_windows tesela_test_book tesela_test_support
        tesela_test_qt_application tesela_sheet Qt6::Test)
