# The windows of the balances across two years and of the grouped income statement.
target_sources(tesela_ledgers_windows_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/two_year_windows_test.cpp)
