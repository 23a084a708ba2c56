# Posting with the voucher library as the month fills.
tesela_bench(tesela_voucher_library_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/voucher_library_bench.cpp
    DEPENDS tesela_test_book tesela_vouchers benchmark::benchmark_main)

# "Todos" of the renumbering on a generated year, against SQLite used directly.
tesela_bench(tesela_voucher_library_renumbering_bench
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/voucher_library_renumbering_bench.cpp
        ${CMAKE_CURRENT_LIST_DIR}/raw_sqlite.cpp
    DEPENDS tesela_test_book tesela_vouchers SQLite::SQLite3 benchmark::benchmark_main)
