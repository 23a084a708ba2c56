# The cash book, the foliated sheets and folio control, and the annual tax books' windows.
target_sources(tesela_ledgers_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tformlibrocaja.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformfolios.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformverfolios.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tformlibrosanual.cpp)
