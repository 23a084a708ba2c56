#The analysis summaries by auxiliary, by document and by account, their prints, and the mass
#payment of the documents of an account.
target_sources(tesela_ledgers PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               analysis_summaries.cpp ${CMAKE_CURRENT_LIST_DIR} /
               analysis_summary_print.cpp ${CMAKE_CURRENT_LIST_DIR} / mass_payment.cpp)
