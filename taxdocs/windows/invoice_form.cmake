# The invoice form's layout window.
target_sources(tesela_taxdocs_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tformdeffacturas.cpp)
