# The query windows of the subsidiary ledger offscreen on the test book.
tesela_test(tesela_auxiliary_query_windows_tests QT
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tformdocumentos_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tformanalisis_test.cpp
    DEPENDS tesela_vouchers_windows tesela_test_book tesela_test_support
        tesela_test_qt_application Qt6::Test)
