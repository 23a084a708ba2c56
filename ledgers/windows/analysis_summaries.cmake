#The windows of the analysis summaries and the mass payment.
target_sources(tesela_ledgers_windows PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               analysis_window.cpp ${CMAKE_CURRENT_LIST_DIR} /
               tformresumenanalisis.cpp ${CMAKE_CURRENT_LIST_DIR} /
               tformdetalleanalisis.cpp ${CMAKE_CURRENT_LIST_DIR} / tformtotalanalisis.cpp)
