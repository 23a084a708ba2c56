# The fee receipts' window and the sworn statement 1879.
target_sources(tesela_taxdocs_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tformbolhonorarios.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformdeclaracionhonorarios.cpp)
