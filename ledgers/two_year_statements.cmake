# The balances across two years and the grouped income statement.
target_sources(tesela_ledgers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/two_year_figures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grouped_income_statement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grouped_grid_print.cpp)
