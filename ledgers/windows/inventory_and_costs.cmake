# The windows of the inventory and balances book, the cost-centre movements and the annual cost.
target_sources(tesela_ledgers_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tformlibroinventario.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformcentrocosto.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformcostoanual.cpp)
