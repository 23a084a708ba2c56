# The subsidiary ledger of the accounts with auxiliaries: ranges, the documents grid and the
# reports on the recorded canvas (golden/auxiliary_*.txt; TESELA_REGENERATE_GOLDEN=1 rewrites).
tesela_test(tesela_auxiliary_queries_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/auxiliary_queries_test.cpp
    DEPENDS tesela_test_book tesela_vouchers)
target_compile_definitions(tesela_auxiliary_queries_tests PRIVATE
    TESELA_AUXILIARY_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
