# "Detalle de Análisis" and "Total de Análisis" over many analysis lines against the grouped SQL
# reading the same rows (sizes as arguments).
tesela_bench(tesela_analysis_summaries_bench
    SOURCES
        bench_folder.cpp
        ledger_year.cpp
        analysis_summaries_bench.cpp
        raw_sqlite.cpp
    DEPENDS tesela_ledgers tesela_vouchers tesela_registers tesela_db SQLite::SQLite3
        benchmark::benchmark)
