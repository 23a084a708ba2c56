# The voucher prints on the recorded canvas (golden pages in golden/voucher_*.txt).
tesela_test(tesela_voucher_print_tests
    SOURCES voucher_print_test.cpp
    DEPENDS tesela_test_book tesela_vouchers)
target_compile_definitions(tesela_voucher_print_tests PRIVATE
    TESELA_VOUCHER_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
