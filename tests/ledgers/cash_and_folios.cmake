# The cash book file, the foliated sheets and folio control, the annual tax books.
target_sources(tesela_ledgers_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cash_book_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folio_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/annual_book_test.cpp)
target_link_libraries(tesela_ledgers_tests PRIVATE tesela_test_support)
