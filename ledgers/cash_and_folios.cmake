# The cash book file, the foliated sheets and folio control, and the annual tax books (which
# print their documents with the monthly books' row code of taxdocs, a library of this layer).
target_sources(tesela_ledgers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cash_book.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/annual_book.cpp)
