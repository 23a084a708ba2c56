# The engine's cases on both backends in one run: against SQLite used directly and, on a
# PostgreSQL server (--postgres=<database>), against libpq used directly; and the posting of
# a 20-line voucher and the ledger of one account on both.
tesela_bench(tesela_postgres_bench
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/bench_folder.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_lines.cpp
        ${CMAKE_CURRENT_LIST_DIR}/raw_sqlite.cpp
        ${CMAKE_CURRENT_LIST_DIR}/raw_lines.cpp
        ${CMAKE_CURRENT_LIST_DIR}/line_tables.cpp
        ${CMAKE_CURRENT_LIST_DIR}/engine_lines.cpp
        ${CMAKE_CURRENT_LIST_DIR}/engine_cases.cpp
        ${CMAKE_CURRENT_LIST_DIR}/append_bench.cpp
        ${CMAKE_CURRENT_LIST_DIR}/walk_bench.cpp
        ${CMAKE_CURRENT_LIST_DIR}/find_key_bench.cpp
        ${CMAKE_CURRENT_LIST_DIR}/raw_libpq.cpp
        ${CMAKE_CURRENT_LIST_DIR}/raw_libpq_lines.cpp
        ${CMAKE_CURRENT_LIST_DIR}/postgres_bench_server.cpp
        ${CMAKE_CURRENT_LIST_DIR}/postgres_line_tables.cpp
        ${CMAKE_CURRENT_LIST_DIR}/postgres_lines_bench.cpp
        ${CMAKE_CURRENT_LIST_DIR}/postgres_posting_bench.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ledger_year.cpp
        ${CMAKE_CURRENT_LIST_DIR}/postgres_ledger_bench.cpp
        ${CMAKE_CURRENT_LIST_DIR}/postgres_bench_main.cpp
    DEPENDS tesela_test_book tesela_ledgers tesela_vouchers tesela_registers tesela_db SQLite::SQLite3 PostgreSQL::PostgreSQL)
