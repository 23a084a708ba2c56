# Centralization from the document windows and the selective centralization windows.
tesela_test(tesela_centralization_windows_tests QT
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/centralization_windows_test.cpp
    DEPENDS tesela_taxdocs_windows tesela_test_book tesela_test_support tesela_test_qt_application
        tesela_store_parameters)
