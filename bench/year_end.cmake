# The year-end opening voucher on a generated year of 400 000 lines against SQLite's own join
# finding the same balances (--vouchers=N changes the size).
tesela_bench(tesela_year_end_bench
    SOURCES
        bench_folder.cpp
        ledger_year.cpp
        year_end_bench.cpp
    DEPENDS tesela_maintenance tesela_ledgers tesela_vouchers tesela_registers tesela_db
        SQLite::SQLite3 benchmark::benchmark)
