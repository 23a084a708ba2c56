// "Cuentas Contables" and "Auxiliares": the chart's missing parents and the registers' missing
// auxiliary rows.
#include "maintenance/verification.h"
#include "maintenance/verification_run.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"

#include <set>

namespace tesela::maintenance {

using namespace detail;

// Loads the whole chart first, since a parent can be judged missing only against the full set of
// codes and the gauge needs their count. The check only lists; it changes nothing in the chart.
CheckResult Verification::checkChart() {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    std::set<std::string> codes;
    forEachRow(c, "SELECT Cuenta FROM " + t.chart + " ORDER BY Cuenta", {},
               [&](const db::Statement& st) { codes.insert(text(st, 0)); });
    CheckRun run(bd_, panel_, confirm_, " Cuentas Contables ", static_cast<int>(codes.size()),
                 "Cuentas Contables");
    std::set<std::string> listed;
    for (const std::string& code : codes) {
        run.step();
        for (std::size_t dot = code.find('.'); dot != std::string::npos;
             dot = code.find('.', dot + 1)) {
            const std::string prefix = code.substr(0, dot);
            // The second set keeps a missing parent to one message, however many children name it.
            if (!codes.contains(prefix) && listed.insert(prefix).second)
                run.say(prefix + "   NO EXISTE ");
        }
    }
    return run.finish();
}

// Adds an auxiliary row where a register's code has none, then turns the old "EXISTENCIA" rows
// into "CONTROL" ones. It writes no message, so the result carries counts only.
CheckResult Verification::checkAuxiliaries() {
    const YearTables t = yearTablesOf(bd_);
    db::Connection& c = companyConnection(bd_);
    struct Register {
        const char* type;
        std::string table, code, name;
    };
    const std::vector<Register> registers = {
        {"CLIENTES", db::quoteIdentifier(bd_.Clientes().tableName()), "Rut", "Nombre"},
        {"PROVEEDORES", db::quoteIdentifier(bd_.Proveedores().tableName()), "Rut", "Nombre"},
        {"HONORARIOS", db::quoteIdentifier(bd_.Honorarios().tableName()), "Rut", "Nombre"},
        {"ACTIVOFIJO", db::quoteIdentifier(bd_.ActivoFijo().tableName()), "Codigo", "Descripcion"}};
    // One step per register plus one for the retyping: 4 + 1 = 5.
    CheckRun run(bd_, panel_, confirm_, "Verificando Tablas",
                 static_cast<int>(registers.size()) + 1, "Auxiliares");
    for (const Register& r : registers) {
        run.step();
        const std::string missing = " FROM " + r.table + " r WHERE r." + r.code +
                                    " IS NOT NULL AND NOT EXISTS "
                                    "(SELECT 1 FROM " +
                                    t.auxiliaries + " x WHERE x.Tipo = ? AND x.Rut = r." + r.code +
                                    ")";
        const db::Value type{std::string(r.type)};
        // Counted before the insert, because afterwards the same condition finds nothing.
        run.repaired(static_cast<int>(db::numberOf(c.scalar("SELECT count(*)" + missing, {type}))));
        // The type is bound twice: first as the inserted value, then inside the shared condition.
        c.execute("INSERT INTO " + t.auxiliaries + " (Tipo, Rut, Nombre) SELECT ?, r." + r.code +
                      ", substr(r." + r.name + ", 1, 50)" + missing,
                  {type, type});
    }
    run.step();
    const db::Value stock{std::string("EXISTENCIA")};
    const int retyped = static_cast<int>(db::numberOf(
        c.scalar("SELECT count(*) FROM " + t.auxiliaries + " WHERE Tipo = ?", {stock})));
    if (retyped > 0) {
        // A "CONTROL" row of the same code already there keeps its place; the old one goes.
        c.execute("DELETE FROM " + t.auxiliaries + " WHERE Tipo = ? AND Rut IN (SELECT Rut FROM " +
                      t.auxiliaries + " WHERE Tipo = 'CONTROL')",
                  {stock});
        c.execute("UPDATE " + t.auxiliaries + " SET Tipo = 'CONTROL' WHERE Tipo = ?", {stock});
        // Covers deleted and updated rows alike: five old rows, two with a "CONTROL" twin, give
        // two deletions, three updates and five repairs.
        run.repaired(retyped);
    }
    return run.finish(false);
}

} // namespace tesela::maintenance
