# Making the demo company at a chosen size (--vouchers=N, default 2000; --no-sync).
tesela_bench(tesela_demo_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_folder.cpp
    DEPENDS tesela_demo benchmark::benchmark)
