#pragma once
// A company book with a small table of its own ("Prueba": Codigo, Nombre, Activo, Fecha, Monto,
// Cantidad; key Codigo) and a listing toolkit that records what it prints, with fixed-width text
// (6 units a character) and the default page (U 37).

#include "common/access/current_user.h"
#include "common/access/user_types.h"
#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "store/catalog/table_catalog.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/support/book_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tesela::output::query::testing {

inline constexpr const char* kCompanyDb = "VENTAS";

struct SampleRow {
    std::string codigo{};
    std::string nombre{};
    std::optional<bool> activo{};
    std::optional<db::Date> fecha{};
    std::optional<double> monto{};
    std::optional<long long> cantidad{};
};

inline db::TableDef sampleDefinition() {
    using db::FieldType;
    return {{{"Codigo", FieldType::String, 10},
             {"Nombre", FieldType::String, 30},
             {"Activo", FieldType::Boolean},
             {"Fecha", FieldType::Date},
             {"Monto", FieldType::Float},
             {"Cantidad", FieldType::Integer}},
            {{"Prueba", "Codigo", true, true}, {"Nombres", "Nombre", false, false}}};
}

inline common::CurrentUser userOfType(std::string_view type) {
    return common::CurrentUser("PEDRO", std::string(type), "1111", {});
}

class QueryTest : public ::testing::Test {
protected:
    QueryTest()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {
        printer.setCompany(common::testing::sampleCompany());
    }

    db::Session& session() { return book.session(); }

    // Creates `name` in a folder (the company's when empty) with the sample definition and rows.
    void makeTable(const std::vector<SampleRow>& rows, const std::string& name = "Prueba",
                   const std::string& database = kCompanyDb) {
        db::Table table(session(), database, name);
        table.createTable(sampleDefinition());
        table.open();
        for (const auto& row : rows)
            appendRow(table, row);
        table.close();
    }

    static void appendRow(db::Table& table, const SampleRow& row) {
        table.append();
        table.field("Codigo").setAsString(row.codigo);
        table.field("Nombre").setAsString(row.nombre);
        if (row.activo)
            table.field("Activo").setAsBoolean(*row.activo);
        if (row.fecha)
            table.field("Fecha").setAsDate(*row.fecha);
        if (row.monto)
            table.field("Monto").setAsFloat(*row.monto);
        if (row.cantidad)
            table.field("Cantidad").setAsInteger(*row.cantidad);
        table.post();
    }

    // One column of every row, in key order, as text ("<null>" for no value).
    std::vector<std::string> column(const std::string& field, const std::string& name = "Prueba",
                                    const std::string& database = kCompanyDb) {
        db::Table table(session(), database, name);
        table.open();
        std::vector<std::string> values;
        for (table.first(); !table.eof(); table.next()) {
            db::Field f = table.field(field);
            values.push_back(f.isNull() ? "<null>" : f.asString());
        }
        return values;
    }

    store::testing::TestBook book;
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::testing::ScriptedProgress progress;
    common::LinePrinter printer;
};

} // namespace tesela::output::query::testing
