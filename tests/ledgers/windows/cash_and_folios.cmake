# The windows of the cash book, the foliated sheets and folio control, the annual books, and
# their menu entries.
target_sources(tesela_ledgers_windows_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cash_book_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folio_windows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/annual_books_window_test.cpp)
