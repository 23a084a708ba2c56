#The selective centralization windows of sales and purchases.
target_sources(tesela_taxdocs_windows PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               centralization_selection_window.cpp ${CMAKE_CURRENT_LIST_DIR} /
               tformcentralizaventas.cpp ${CMAKE_CURRENT_LIST_DIR} / tformcentralizacompras.cpp)
