# The windows of the inventory book and the cost reports, and their menu entries.
target_sources(tesela_ledgers_windows_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tformlibroinventario_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformcentrocosto_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformcostoanual_test.cpp)
