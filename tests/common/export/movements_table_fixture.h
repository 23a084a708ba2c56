/*
 * Gives each test a database of its own inside a temporary folder. SetUp() registers the folder as
 * an alias, defines the database on it, then creates and opens the table. A test next calls add()
 * or fill() and hands table and columns to an exporter. add() goes through the open table, while
 * fill() writes by SQL and therefore closes the table first and opens it again afterwards.
 */
#pragma once
// A bank movements table of every field type, behind the data-grid exports' tests (Excel 2.1
// and .xlsx): rows added one by one or many at once, and the grid's columns.

#include "common/export/gen_export.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesela::common::testing {

inline db::TableDef movementsDef() {
    return db::TableDef{{
                            {"Numero", db::FieldType::AutoInc},
                            {"Fecha", db::FieldType::Date},
                            {"Glosa", db::FieldType::String, 40},
                            {"Monto", db::FieldType::Float},
                            {"Cheques", db::FieldType::Integer},
                            {"Conciliado", db::FieldType::Boolean},
                            {"Hora", db::FieldType::Time},
                        },
                        {{"Numero", "Numero", true, true}}};
}

class MovementsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::setDurableCommits(false);
        session.addAlias("DATOS", folder.path() / "datos");
        std::filesystem::create_directories(folder.path() / "datos");
        // The table member already carries the name CONTABILIDAD from its construction, so the
        // alias and this definition must both exist before createTable() and open() use it.
        session.defineDatabase("CONTABILIDAD", "DATOS");
        table.createTable(movementsDef());
        table.open();
    }

    // Takes the date as year-month-day; an empty string leaves the date or text without a value.
    // Numero is not set here because the table assigns it, 1 for the first row. Hora is the same
    // in each row.
    void add(const std::string& fecha, const std::string& glosa, double monto, std::int64_t cheques,
             bool conciliado) {
        table.append();
        table.field("Fecha").setAsString(fecha);
        table.field("Glosa").setAsString(glosa);
        table.field("Monto").setAsFloat(monto);
        table.field("Cheques").setAsInteger(cheques);
        table.field("Conciliado").setAsBoolean(conciliado);
        table.field("Hora").setAsString("10:30");
        table.post();
    }

    // Fills the table with `count` rows at once, straight in SQL.
    void fill(int count) {
        table.close();
        db::Query insert(session, "CONTABILIDAD");
        // The recursion yields 1 to count and uses i for both Numero and Monto, so tests can tell
        // a record by its amount. The starting 1 is not checked against count, so count must be at
        // least 1. Fecha, Cheques, Conciliado and Hora get no value.
        insert.setSql(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
            ":count) INSERT INTO Movimientos (Numero, Glosa, Monto) SELECT i, 'fila', i FROM n");
        insert.setParam("count", std::int64_t{count});
        insert.execute();
        table.open();
    }

    // Declared first so that it is destroyed last, after the table and the session that use files
    // in it.
    test_support::TempFolder folder;
    db::Session session;
    db::Table table{session, "CONTABILIDAD", "Movimientos"};
    // Column order comes from this list and not from the table: Numero is the first field but the
    // last column. Hora's empty title makes the export use the field's display label.
    const std::vector<ExportColumn> columns{
        {"Fecha", "Fecha"},      {"Glosa", "Glosa"}, {"Monto", "Monto"}, {"Cheques", "Cheques"},
        {"Conciliado", "Conc."}, {"Hora", ""},       {"Numero", "N°"}};
};

} // namespace tesela::common::testing
