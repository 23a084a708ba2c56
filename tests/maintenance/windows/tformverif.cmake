# Tformverif offscreen on damaged copies of the test book.
tesela_test(tesela_tformverif_tests QT
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tformverif_test.cpp
    DEPENDS tesela_maintenance_windows tesela_test_book tesela_test_qt_application
        tesela_taxdocs Qt6::Test)
target_compile_definitions(tesela_tformverif_tests PRIVATE
    TESELA_TFORMVERIF_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tformverif_golden")
