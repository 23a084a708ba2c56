# The inventory book and the cost-centre listing on a generated year against one grouped SQL
# pass over the same lines (sizes as arguments).
tesela_bench(tesela_ledger_books_bench
    SOURCES
        bench_folder.cpp
        ledger_year.cpp
        ledger_books_bench.cpp
    DEPENDS tesela_ledgers tesela_vouchers tesela_registers tesela_db SQLite::SQLite3
        benchmark::benchmark)
