# Sources and targets kept out of unity batches: each entry clashes with another file of its
# target once both share one translation unit. An entry is a source path from the top of the tree
# or a target name (the whole target then builds file by file). Remove an entry once its clash is
# gone; the configure step warns about entries that no longer match anything.
set(TESELA_NO_UNITY
    # platform
    platform/db/filter_lexer.cpp                # trimBlanks(), as filter_compiler.cpp
    platform/sheet/compound_file.cpp            # u16() as biff2_stream.cpp, folded() as sheet_choice.cpp
    platform/sheet/sheet_choice.cpp             # trimmed(), as xlsx_workbook.cpp
    platform/sheet/sheet_wire.cpp               # enum Number as biff2_stream.cpp, Tag as worksheet_pieces.cpp
    # common
    common/core/number_parse.cpp                # isDigit() and trimBlanks(), as rut.cpp
    common/config/case_fold.cpp                 # appendUtf8(), as text_encoding.cpp
    # store
    store/parameters/account_structure.cpp      # trimBlanks(), as decimal_text.cpp
    store/parameters/company_parameters_load.cpp # trimmed(), as bank_list.cpp
    store/parameters/company_parameters_save.cpp # trimmed(), as bank_list.cpp
    store/windows/company_selection_window.cpp  # qs(), as company_record_window.cpp
    # forms
    forms/tformlista.cpp                        # makeButton(), as tformbrowse.cpp
    # output
    output/query/table_tool.cpp                 # trimmed(), as sheet_cell_rules.cpp
    output/windows/tformexcel.cpp               # qs(), as grid_export.cpp
    output/query_windows/tformfiltros.cpp       # button(), as tformquery.cpp
    output/query_windows/tformfiltrostabla.cpp  # button(), as tformquery.cpp
    output/query_windows/tformmuestratabla.cpp  # button(), as tformquery.cpp
    # tests
    tests/common/config/atomic_save_test.cpp    # readBytes(), as ini_file_test.cpp
    tests/common/export/string_grid_export_test.cpp # kBlank.. record codes, as data_grid_export_test.cpp
    tests/store/parameters/parameters_save_test.cpp # kToday, as parameters_load_test.cpp
    tests/users/login/user_register_test.cpp    # messageOf(), as login_service_test.cpp
    tesela_forms_tests                          # each file registers its own Qt environment kQt
    tesela_users_windows_tests                  # each file registers its own Qt environment kQt
    tesela_output_query_windows_tests           # each file registers its own Qt environment kQt
    tesela_desktop_mainwindow_tests             # each file registers its own Qt environment kQt
)
