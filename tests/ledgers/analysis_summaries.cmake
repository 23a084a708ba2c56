# The analysis summaries, their prints and the mass payment.
target_sources(tesela_ledgers_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/analysis_summaries_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mass_payment_test.cpp)
