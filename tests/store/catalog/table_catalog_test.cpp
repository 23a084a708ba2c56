/*
 * Checks the table catalogue as data, with no database behind it. Lookups by year and by stored
 * name are tried with small case lists, while the structural rules are applied to every entry, so
 * a table added later is checked without a new test. The check box layout and the place of the
 * users table are compared with fixed expectations, which must be changed together with the
 * catalogue.
 */
#include "store/catalog/table_catalog.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace tesela::store {
namespace {

TEST(TableCatalog, YearTableNamesHaveFourDigits) {
    struct Case {
        const char* prefix;
        int year;
        const char* name;
    };
    // Short years are filled with zeros, so 987 gives cenc0987. Below 0 or above 9999 a year has
    // no four-digit form and is refused with an exception.
    for (const Case& c : {Case{"ctas", 2024, "ctas2024"}, Case{"comd", 1999, "comd1999"},
                          Case{"cenc", 987, "cenc0987"}, Case{"comc", 9999, "comc9999"}})
        EXPECT_EQ(yearTableName(c.prefix, c.year), c.name);
    EXPECT_THROW(yearTableName("ctas", 10000), std::out_of_range);
    EXPECT_THROW(yearTableName("ctas", -1), std::out_of_range);
}

TEST(TableCatalog, FindsTablesByStoredNameWithoutCase) {
    struct Case {
        const char* stored;
        std::optional<TableId> id;
    };
    // A year table is recognised only by its prefix with four digits after it: two digits, letters
    // or the bare prefix find nothing. Upper and lower case make no difference in either kind of
    // name.
    for (const Case& c :
         {Case{"ctas2024", TableId::ctas}, Case{"COMD1999", TableId::comd},
          Case{"facventasit", TableId::facVentasIt}, Case{"Empresas", TableId::Empresas},
          Case{"ctas24", std::nullopt}, Case{"ctasabcd", std::nullopt}, Case{"ctas", std::nullopt},
          Case{"nada", std::nullopt}}) {
        const TableSpec* entry = findTableSpec(c.stored);
        // Stops here on a mismatch. For a name that should not be found, null is the right answer,
        // and the test below passes over it.
        ASSERT_EQ(entry != nullptr, c.id.has_value()) << c.stored;
        if (entry) {
            EXPECT_EQ(entry->id, *c.id) << c.stored;
        }
    }
}

// Typos in the catalogue would only show when a window or report used the index.
TEST(TableCatalog, EveryIndexIsOnFieldsOfItsTableAndThePrimaryLeads) {
    for (const TableSpec& entry : tableCatalog()) {
        const db::TableDef& def = entry.definition;
        std::set<std::string> indexNames;
        for (const db::IndexDef& index : def.indexes) {
            // insert() reports false when the name is already in the set; names are lowered first,
            // so two that differ just in case count as a repeat.
            EXPECT_TRUE(indexNames.insert(db::lowerName(index.name)).second)
                << entry.name << " repeats index " << index.name;
            for (const std::string& field : db::splitFieldList(index.fields))
                EXPECT_NE(def.field(field), nullptr)
                    << entry.name << "." << index.name << " names unknown field " << field;
        }
        const db::IndexDef* primary = def.primaryIndex();
        ASSERT_NE(primary, nullptr) << entry.name;
        EXPECT_TRUE(primary->unique) << entry.name;
        // Key field i must be field i of the table: a key on two fields has to use the first two,
        // in the same order.
        const auto keyFields = db::splitFieldList(primary->fields);
        for (std::size_t i = 0; i < keyFields.size(); ++i)
            EXPECT_TRUE(db::sameName(keyFields[i], def.fields[i].name))
                << entry.name << ": primary key field " << keyFields[i] << " is not leading";
        std::set<std::string> fieldNames;
        for (const db::FieldDef& field : def.fields) {
            EXPECT_TRUE(fieldNames.insert(db::lowerName(field.name)).second)
                << entry.name << " repeats field " << field.name;
            // No field may be marked as required in the definition.
            EXPECT_FALSE(field.required) << entry.name << "." << field.name;
            // A text field needs a length above zero; the other types are not checked for one.
            if (field.type == db::FieldType::String) {
                EXPECT_GT(field.size, 0) << entry.name << "." << field.name;
            }
        }
    }
}

TEST(TableCatalog, CheckBoxesAreGroupedAsInTheMaintenanceWindow) {
    // Group and caption are compared as sets, so a missing, extra or misplaced check box fails
    // while their order does not matter.
    const std::map<std::string, std::set<std::string>> expected = {
        {"Contabilidad",
         {"Analisis", "Auxiliares", "Bitacora", "Comprobantes Internos", "Análisis Internos",
          "Item Gastos"}},
        {"Compras", {"Proveedores", "Compras", "Detalles de Compras"}},
        {"Ventas",
         {"Clientes", "Ventas", "Detalle de Ventas", "Boletas de Ventas",
          "Detalle Boletas de Ventas"}},
        {"Contabilidad Anual",
         {"Comprobantes Contables", "CCostos", "Cuentas", "Detalles Comprobantes Contables",
          "Cuentas Agrupadas"}},
        {"Empresas", {"Empresas", "Usuarios"}},
        {"Honorarios Recibidos",
         {"Honorarios", "Boletas de Honorarios", "Detalle Boletas Honorarios"}},
        {"Activo Fijo", {"Presupuestos", "Activo Fijo"}}};
    std::map<std::string, std::set<std::string>> actual;
    // A table without a caption has no check box and is left out.
    for (const TableSpec& entry : tableCatalog())
        if (!entry.caption.empty())
            actual[entry.group].insert(entry.caption);
    EXPECT_EQ(actual, expected);
    // Every table with a check box can be re-created from the window, and only those.
    std::set<TableId> ticked(tickedCreationOrder().begin(), tickedCreationOrder().end());
    // Works in both directions: a captioned table missing from the creation order fails, and so
    // does one in that order without a caption.
    for (const TableSpec& entry : tableCatalog())
        EXPECT_EQ(ticked.contains(entry.id), !entry.caption.empty()) << entry.name;
}

// The flag says whether users are shared between companies. Shared, the table lives with the
// companies; otherwise it lives in each company's accounting database. The audit table, asked with
// the same flag, stays in accounting.
TEST(TableCatalog, UsersFollowTheInstallationChoice) {
    const TableSpec& users = tableSpec(TableId::Usuarios);
    EXPECT_EQ(databaseOf(users, true), "EMPRESAS");
    EXPECT_EQ(homeOf(users, true), TableHome::CompaniesRoot);
    EXPECT_EQ(databaseOf(users, false), "CONTABILIDAD");
    EXPECT_EQ(homeOf(users, false), TableHome::CompanyFolder);
    EXPECT_EQ(databaseOf(tableSpec(TableId::bitacora), true), "CONTABILIDAD");
    EXPECT_EQ(users.definition.field("Clave")->size, 128);
}

} // namespace
} // namespace tesela::store
