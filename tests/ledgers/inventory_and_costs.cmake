# The inventory and balances book and the cost-centre reports.
target_sources(tesela_ledgers_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/inventory_book_test.cpp)
target_sources(tesela_ledgers_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cost_movements_test.cpp)
