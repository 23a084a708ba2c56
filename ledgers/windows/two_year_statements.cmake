# The balances across two years and the grouped income statement on its string grid.
target_sources(tesela_ledgers_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tformbalancerangomes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformbalancecomparativo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformsqlgrilla.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformestadoresultado.cpp)
