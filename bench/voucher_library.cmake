# Posting with the voucher library as the month fills.
tesela_bench(tesela_voucher_library_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/voucher_library_bench.cpp
    DEPENDS tesela_test_book tesela_vouchers benchmark::benchmark_main)
