/*
 * Gives each test a fresh temporary folder, a session that maps the database CONTABILIDAD to it,
 * and helpers to create and fill tables there. SetUp runs first, makeLines then creates a table,
 * and the test opens it before calling addLine. The fixture owns these tables, so the references
 * it hands out last until the test ends.
 */
#pragma once
// A temporary folder with a session on it, and a small voucher-line table.

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tesela::db::testing {

using test_support::TempFolder;

// Voucher lines as the year table keeps them, cut down to what the tests need.
inline TableDef linesDef() {
    return TableDef{{
                        {"Fecha", FieldType::Date},
                        {"Folio", FieldType::Float},
                        {"Tipo", FieldType::String, 1},
                        {"Linea", FieldType::Float},
                        {"Cuenta", FieldType::String, 25},
                        {"Descripcion", FieldType::String, 50},
                        {"Debe", FieldType::Float},
                        {"Haber", FieldType::Float},
                    },
                    {
                        {"Numero", "Fecha;Folio;Tipo;Linea", true, true},
                        {"Cuenta", "Cuenta;Fecha;Folio;Tipo", false, false},
                    }};
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDurableCommits(false);
        session.addAlias("RRCONTAB", folder.path());
        session.defineDatabase("CONTABILIDAD", "RRCONTAB");
    }

    // Each table sits behind a unique_ptr, so the reference returned here stays valid when a later
    // call makes the vector grow.
    Table& makeLines(const std::string& name = "comd2024") {
        tables_.push_back(std::make_unique<Table>(session, "CONTABILIDAD", name));
        tables_.back()->createTable(linesDef());
        return *tables_.back();
    }

    // Descripcion stays null. An exception from post, as on a repeated key, reaches the caller
    // with the row still in Insert state.
    static void addLine(Table& t, const std::string& date, double folio, const std::string& tipo,
                        double linea, const std::string& cuenta, double debe = 0,
                        double haber = 0) {
        t.append();
        t.field("Fecha").setAsString(date);
        t.field("Folio").setAsFloat(folio);
        t.field("Tipo").setAsString(tipo);
        t.field("Linea").setAsFloat(linea);
        t.field("Cuenta").setAsString(cuenta);
        t.field("Debe").setAsFloat(debe);
        t.field("Haber").setAsFloat(haber);
        t.post();
    }

    // Declaration order matters: members die in reverse, so the tables go before the session and
    // the session before its folder.
    TempFolder folder;
    Session session;
    std::vector<std::unique_ptr<Table>> tables_;
};

} // namespace tesela::db::testing
