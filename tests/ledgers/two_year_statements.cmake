# The balances across two years and the grouped income statement.
target_sources(tesela_ledgers_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/two_year_statements_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grouped_income_statement_test.cpp)
