# The inventory and balances book, the cost-centre movements and the annual cost.
target_sources(tesela_ledgers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/inventory_book.cpp)
target_sources(tesela_ledgers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cost_movements.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cost_annual.cpp)
