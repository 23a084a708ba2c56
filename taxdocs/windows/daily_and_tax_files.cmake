# The daily receipts window and the tax authority's file windows.
target_sources(tesela_taxdocs_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tformbolventas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformlibrosasii.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformcomprasmipyme.cpp)
