# Backup, restore, archive and repair of a year of 1 000 000 voucher and analysis lines.
tesela_bench(tesela_maintenance_bench
    SOURCES maintenance_bench.cpp
    DEPENDS tesela_test_book tesela_maintenance SQLite::SQLite3)
