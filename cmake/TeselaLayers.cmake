# The layers of the tree, lowest first. A library may use libraries of its own layer or of a
# lower one; the configure step refuses the rest, by declared dependency and by #include.
#   0 platform  engine, page canvas, sheets, data-aware widgets, small text helpers (no business words)
#   1 common    shared helpers of the books: errors, RUT, amounts, dates, INI, access rights, printing toolkit, export
#   2 store     catalogue, data module TBD, parameters, company selection, table maintenance, audit log
#   3 forms     the base windows every window derives from (Tformform, Tformtablas, Tformbrowse, Tformlista)
#   4 users     login, users and rights, their windows
#   5 books     logic of output, registers, vouchers, ledgers, taxdocs, payments, maintenance (no Qt Widgets)
#   6 windows   the books' windows, each library wiring its own menu entries
#   7 desktop   main window and start-up
#   8 app       the programs
set(TESELA_LAYER_NAMES platform common store forms users books windows desktop app)
