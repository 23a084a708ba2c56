# The windows of the analysis summaries and the mass payment, and their menu entries.
target_sources(tesela_ledgers_windows_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/analysis_windows_test.cpp)
