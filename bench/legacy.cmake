# Importing an old company of 1 000 000 voucher lines against pxlib reading them plus a plain
# append of the same rows.
tesela_bench(tesela_legacy_bench
    SOURCES
        bench_folder.cpp
        legacy_import_bench.cpp
        ${PROJECT_SOURCE_DIR}/tests/legacy/paradox_writer.cpp
    DEPENDS tesela_legacy PkgConfig::TESELA_LEGACY_PXLIB benchmark::benchmark_main)
