# "Verifica la Información": the window and its menu entry.
target_sources(tesela_maintenance_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tformverif.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verification_menu_actions.cpp)
