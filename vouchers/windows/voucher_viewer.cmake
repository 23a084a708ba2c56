#The voucher viewer and the library window.
target_sources(tesela_vouchers_windows PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               tformcomprobante.cpp ${CMAKE_CURRENT_LIST_DIR} / tformbiblioteca.cpp)
