# The payments' reads (Paga documento, Documentos de Ventas, the due-date listing, the bank
# reconciliation) over many analysis lines against SQLite reading the same rows.
tesela_bench(tesela_payments_bench
    SOURCES
        bench_folder.cpp
        ledger_year.cpp
        payments_bench.cpp
        raw_sqlite.cpp
    DEPENDS tesela_payments tesela_ledgers tesela_vouchers tesela_registers tesela_db
        SQLite::SQLite3 benchmark::benchmark)
