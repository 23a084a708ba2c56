/*
 * Drives the creation, opening, replacement and counting of catalogue tables and checks the result
 * in the stored tables themselves. The tests let a TableMaintenance object do the work, then read
 * back through table handles opened from the same catalogue entries, and compare the texts
 * collected in audit_ where the log matters. The sharedUsers flag given to the helpers has to
 * agree with the one the maintenance object was built with, because it decides which database
 * holds Usuarios. Tables kept per year need a year as well, since it is part of their stored name.
 */
#include "common/core/user_error.h"
#include "company_fixture.h"
#include "platform/db/error.h"
#include "platform/db/table.h"
#include "store/catalog/company_folder.h"
#include "store/catalog/record_control.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tesela::store::testing {
namespace {

using db::FieldType;

// Several expectations spell this year out, such as "comd2024" and "Crea Banco Anual 2024", so
// changing it means changing them too.
constexpr int kYear = 2024;

// Gives the same value for the same type on each call, so two keys built from one definition are
// equal and can be used to provoke a duplicate.
db::Value sampleValue(FieldType type) {
    switch (type) {
    case FieldType::String:
        return std::string("A");
    case FieldType::Float:
        return 1.0;
    case FieldType::Integer:
    case FieldType::Boolean:
    case FieldType::AutoInc:
        return std::int64_t{1};
    case FieldType::Date:
        return std::string("2024-03-15");
    case FieldType::Time:
        return std::string("10:00:00");
    }
    // Reached only by a value outside the enumerators above; the result is then a default
    // db::Value.
    return {};
}

// The helpers open a new table handle on each call instead of sharing one, so a count reflects the
// stored table and not the position or state of an earlier dataset.
class TableMaintenanceTest : public CompanyFixture {
protected:
    // Takes the database and the stored name from the catalogue entry: ctas with year 2024 becomes
    // "ctas2024" in the yearly database. The table comes back open and belongs to the caller.
    std::unique_ptr<db::Table> openTable(TableId id, bool sharedUsers = true,
                                         std::optional<int> year = std::nullopt) {
        const TableSpec& entry = tableSpec(id);
        auto table = std::make_unique<db::Table>(session(), databaseOf(entry, sharedUsers),
                                                 storedTableName(entry, year));
        table->open();
        return table;
    }

    // Adds a row whose key fields hold `key` to the table; other fields stay empty.
    void addRow(TableId id, const std::vector<db::Value>& key, bool sharedUsers = true,
                std::optional<int> year = std::nullopt) {
        const TableSpec& entry = tableSpec(id);
        // The year is dropped for tables that are not kept per year, so a caller may pass one
        // regardless of the table.
        auto table = openTable(id, sharedUsers, entry.perYear ? year : std::nullopt);
        // The values in `key` are matched by position with the fields of the primary index, so
        // they must be given in index order.
        const auto keyFields = db::splitFieldList(entry.definition.primaryIndex()->fields);
        table->append();
        // Stops at the shorter of the two lists. Three values given for a one-field key use only
        // the first, and a short key leaves the remaining key fields unset.
        for (std::size_t i = 0; i < keyFields.size() && i < key.size(); ++i)
            table->field(keyFields[i]).setValue(key[i]);
        // Engine errors are not caught here, so a test can inspect the kind of error a rejected
        // row raises.
        table->post();
    }

    // The handle is a temporary that is gone when the count is returned, so none is left on a
    // table that a test drops or replaces next. Unlike addRow, this passes the year on unchanged.
    std::int64_t rowCount(TableId id, bool sharedUsers = true,
                          std::optional<int> year = std::nullopt) {
        return openTable(id, sharedUsers, year)->recordCount();
    }

    // Destroys the old session before the new one is opened. Tables and maintenance objects made
    // with the old session must not be used afterwards.
    void reopenSession() {
        session_.reset();
        openSession();
    }
};

// Every table of the catalogue: created in a new company, found again from a fresh session
// with its fields and indexes, keeping its seed rows, and its primary key unique.
TEST_F(TableMaintenanceTest, EveryTableIsCreatedReopenedAndKeepsItsKeyUnique) {
    // The folder has to exist before the register is created, because that decides whether
    // Empresas receives its sample row, which the seed count below expects.
    std::filesystem::create_directory(companiesRoot_ / "emp1");
    auto tables = maintenance();
    EXPECT_TRUE(tables.createCompanyRegister());
    tables.createYearTables(kYear);
    tables.createCompanyTables();
    // Asked for by name so that the loop over the whole catalogue finds this table as well.
    tables.createTickedTables({TableId::cuentasagrupadas}, kYear);
    // From here on definitions are read through a session that took no part in creating the
    // tables.
    reopenSession();

    for (const TableSpec& entry : tableCatalog()) {
        SCOPED_TRACE(entry.name);
        auto table = openTable(entry.id, true, entry.perYear ? std::optional(kYear) : std::nullopt);
        const db::TableDef stored = table->definition();
        // Fatal on purpose: the loop below uses the same index for both lists and would run past
        // the end of the shorter one.
        ASSERT_EQ(stored.fields.size(), entry.definition.fields.size());
        for (std::size_t i = 0; i < stored.fields.size(); ++i) {
            const db::FieldDef& want = entry.definition.fields[i];
            EXPECT_EQ(stored.fields[i].name, want.name);
            EXPECT_EQ(stored.fields[i].type, want.type) << want.name;
            if (want.type == FieldType::String) {
                EXPECT_EQ(stored.fields[i].size, want.size) << want.name;
            }
        }
        // Indexes are matched by name, so their order does not matter and an additional stored
        // index would not be noticed.
        for (const db::IndexDef& want : entry.definition.indexes) {
            const db::IndexDef* got = stored.index(want.name);
            ASSERT_NE(got, nullptr) << want.name;
            // Field lists are compared without regard to case.
            EXPECT_EQ(db::lowerName(got->fields), db::lowerName(want.fields)) << want.name;
            EXPECT_EQ(got->primary, want.primary) << want.name;
        }

        // Empresas starts with the sample company and Usuarios with the supervisor; the other
        // tables start empty.
        const std::int64_t seeded =
            (entry.id == TableId::Empresas || entry.id == TableId::Usuarios) ? 1 : 0;
        EXPECT_EQ(table->recordCount(), seeded);

        const auto keyFields = db::splitFieldList(entry.definition.primaryIndex()->fields);
        std::vector<db::Value> key;
        bool numberedByEngine = false;
        for (const std::string& name : keyFields) {
            const FieldType type = entry.definition.field(name)->type;
            numberedByEngine = numberedByEngine || type == FieldType::AutoInc;
            // A numbered field gets an empty value, which leaves the number to the engine. A fixed
            // value here would make the second row a real duplicate.
            key.push_back(type == FieldType::AutoInc ? db::Value{} : sampleValue(type));
        }
        table->close();
        std::optional<int> year = entry.perYear ? std::optional(kYear) : std::nullopt;
        addRow(entry.id, key, true, year);
        if (numberedByEngine) {
            // The engine's running number keeps rows with equal leading fields apart.
            EXPECT_NO_THROW(addRow(entry.id, key, true, year));
            EXPECT_EQ(rowCount(entry.id, true, year), seeded + 2);
        } else {
            // A try block rather than EXPECT_THROW, because the kind of the error matters: a
            // missing table or a wrong type must not pass for a key violation. ADD_FAILURE does
            // not stop the test, so the row count is still checked.
            try {
                addRow(entry.id, key, true, year);
                ADD_FAILURE() << "duplicate key accepted";
            } catch (const db::EngineError& error) {
                EXPECT_EQ(error.kind(), db::EngineError::Kind::KeyViolation) << error.what();
            }
            // Only the first of the two rows may remain: 1 in a table that started empty, 2 in
            // Usuarios with its supervisor.
            EXPECT_EQ(rowCount(entry.id, true, year), seeded + 1);
        }
    }
}

// Follows the register through three states: created without the folder and empty, left alone
// although the folder has appeared, then replaced through a tick and seeded.
TEST_F(TableMaintenanceTest, CompanyRegisterHoldsTheSampleCompanyOnlyWhenItsFolderExists) {
    {
        auto tables = maintenance();
        EXPECT_TRUE(tables.createCompanyRegister());
        EXPECT_EQ(rowCount(TableId::Empresas), 0);
        EXPECT_EQ(audit_, std::vector<std::string>{"Crea tabla Empresas "});
    }
    // The folder exists now, but the register does too. The call returns false and the count stays
    // 0, so seeding happens only when the table is made.
    std::filesystem::create_directory(companiesRoot_ / "emp1");
    auto tables = maintenance();
    EXPECT_FALSE(tables.createCompanyRegister()) << "an existing register is never replaced";
    EXPECT_EQ(rowCount(TableId::Empresas), 0);

    // Ticking replaces the table, which runs the seeding again, this time with the folder in
    // place.
    tables.createTickedTables({TableId::Empresas}, kYear);
    auto empresas = openTable(TableId::Empresas);
    ASSERT_EQ(empresas->recordCount(), 1);
    empresas->first();
    EXPECT_EQ(empresas->field("Rut").asString(), "11.111.111-1");
    EXPECT_EQ(empresas->field("Empresa").asString(), "EMPRESA EN DEMOSTRACION");
    EXPECT_EQ(empresas->field("Nombre").asString(), "EMPRESA EN DEMOSTRACION");
    EXPECT_EQ(empresas->field("Alias").asString(), (companiesRoot_ / "emp1").string());
    // Only the presence of a date is checked, not a particular day.
    EXPECT_TRUE(empresas->field("FechaIngreso").asDate().has_value());
}

// The first run logs the database and each table; the second finds them all and logs the database
// line alone, leaving the rows in place.
TEST_F(TableMaintenanceTest, CreatingCompanyTablesTwiceKeepsTheirRows) {
    auto tables = maintenance();
    tables.createCompanyTables();
    const std::vector<std::string> firstRun = audit_;
    // Compared exactly, including order, accents and the trailing spaces.
    const std::vector<std::string> expected = {"Crea Banco de Datos ",
                                               "Crea tabla usuarios ",
                                               "Crea tabla ItemGasto ",
                                               "Crea tabla Análisis ",
                                               "Crea tabla Auxiliares ",
                                               "Crea tabla Bitacora ",
                                               "Crea tabla Honorarios ",
                                               "Crea tabla Bolhonorarios ",
                                               "Crea tabla Detalle de Bolhonorarios ",
                                               "Crea tabla Activo fijo ",
                                               "Crea tabla Presupuestos ",
                                               "Crea tabla Clientes ",
                                               "Crea tabla Facturas de Venta ",
                                               "Crea tabla Detalle Facturas de Venta ",
                                               "Crea tabla Bolventas ",
                                               "Crea tabla Detalle Bolventas ",
                                               "Crea tabla Proveedores ",
                                               "Crea tabla Facturas de Compras "};
    EXPECT_EQ(firstRun, expected);

    addRow(TableId::tabClientes, {std::string("76.000.000-0")});
    addRow(TableId::ItConttr, {std::string("2024-03-15"), 7.0, std::string("I"), 1.0});
    addRow(TableId::bitacora, {std::string("2024-03-15"), std::string("10:00:00")});
    // Emptied so that the next comparison sees the second run only; the first one was copied
    // before.
    audit_.clear();

    tables.createCompanyTables();
    EXPECT_EQ(audit_, std::vector<std::string>{"Crea Banco de Datos "});
    EXPECT_EQ(rowCount(TableId::tabClientes), 1);
    EXPECT_EQ(rowCount(TableId::ItConttr), 1) << "the voucher being edited survives";
    EXPECT_EQ(rowCount(TableId::bitacora), 1);
}

// With shared users, Usuarios lives in the EMPRESAS database, outside the company folder, so
// creating another company must neither replace it nor add a second one.
TEST_F(TableMaintenanceTest, SharedUsersAreKeptAndNoCompanyGetsItsOwn) {
    auto tables = maintenance(true);
    tables.createCompanyTables();
    addRow(TableId::Usuarios, {std::string("MARIA")});
    // The supervisor seeded at creation plus MARIA.
    ASSERT_EQ(rowCount(TableId::Usuarios), 2);

    // A second company in another folder, same companies root.
    const auto otherCompany = companiesRoot_ / "empB";
    std::filesystem::create_directory(otherCompany);
    // Only the company aliases move to the new folder. The one for EMPRESAS is left alone, so the
    // same session now sees a new company beside the old shared users.
    for (const char* alias : {"RRCONTAB", "RRCONTABANUAL", "RRVENTAS", "RRCOMPRAS"})
        session().addAlias(alias, otherCompany);
    tables.createCompanyTables();

    EXPECT_EQ(rowCount(TableId::Usuarios), 2) << "the shared users survive a new company";
    db::Table own(session(), std::string(databases::kContabilidad), "Usuarios");
    EXPECT_FALSE(own.exists());
    // Shows that tables were created for the second company, so the absence of its own Usuarios is
    // not just the result of a run that did nothing.
    EXPECT_TRUE(tables.exists(TableId::bitacora));
}

// The counterpart with company users: the table is in the company's own database and the shared
// one is not created.
TEST_F(TableMaintenanceTest, CompanyUsersHoldTheSupervisorWithAHashedPassword) {
    auto tables = maintenance(false);
    tables.createCompanyTables();
    db::Table shared(session(), std::string(databases::kEmpresas), "Usuarios");
    EXPECT_FALSE(shared.exists());

    auto users = openTable(TableId::Usuarios, false);
    ASSERT_EQ(users->recordCount(), 1);
    users->first();
    EXPECT_EQ(users->field("Usuario").asString(), "SUPERVISOR");
    EXPECT_EQ(users->field("Nombre").asString(), "SUPERVISOR");
    EXPECT_EQ(users->field("TipoUsuario").asString(), "SUPERVISOR");
    // The stored text is the hash given by the fixture's hasher, not the password itself.
    EXPECT_EQ(users->field("Clave").asString(), fakeHash("CANDELORIA"));
}

// The hash must be obtained and found usable before Usuarios is left in place. Otherwise a failed
// run would leave a table without a supervisor, and a later run would keep it because it exists.
TEST_F(TableMaintenanceTest, UsersAreNotCreatedWithoutAWayToHashTheirPassword) {
    struct Case {
        const char* what;
        PasswordHasher hasher;
    };
    const std::vector<Case> cases = {{"no hasher", nullptr},
                                     {"failing hasher",
                                      [](std::string_view) -> std::string {
                                          throw std::runtime_error("x");
                                      }},
                                     {"empty hash",
                                      [](std::string_view) {
                                          return std::string();
                                      }},
                                     {"hash too long for Clave", [](std::string_view) {
                                          return std::string(129, 'h');
                                      }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built directly so that each case can bring its own hasher; the users are company users
        // here.
        TableMaintenance tables(session(), {false, "CANDELORIA", c.hasher}, {});
        // Any exception type will do, since the cases fail for different reasons and one throws
        // its own std::runtime_error.
        EXPECT_ANY_THROW(tables.createCompanyTables());
        EXPECT_FALSE(tables.exists(TableId::Usuarios)) << "no user table without its supervisor";
    }
}

// The first call creates the year and returns a message; the second must refuse with a UserError
// before it logs or replaces anything.
TEST_F(TableMaintenanceTest, CreaAnoOnAnExistingYearTouchesNothing) {
    auto tables = maintenance();
    EXPECT_EQ(tables.createYear(kYear), "Contabilidad creada para año 2024");
    EXPECT_EQ(audit_, (std::vector<std::string>{
                          "Crea Banco Anual 2024", "Crea tabla Centros de costos ",
                          "Crea tabla Cuentas Contables ", "Crea tabla Comprobantes Contables ",
                          "Crea tabla Detalle de Comprobantes Contables"}));
    // One row per year table makes a replacement visible, since the count would fall from 1 to 0.
    // The first value follows the type of the table's first field, and addRow ignores values
    // beyond the length of the key.
    for (TableId id : yearCreationOrder())
        addRow(id, {sampleValue(tableSpec(id).definition.fields[0].type), 1.0, std::string("I")},
               true, kYear);
    audit_.clear();

    try {
        tables.createYear(kYear);
        ADD_FAILURE() << "an existing year was accepted";
    } catch (const common::UserError& error) {
        EXPECT_STREQ(error.what(), "Plan de cuenta ya existe. Se supone año creado");
    }
    EXPECT_TRUE(audit_.empty());
    for (TableId id : yearCreationOrder())
        EXPECT_EQ(rowCount(id, true, kYear), 1) << tableSpec(id).name;
}

// Unlike createYear, createYearTables accepts a year that is partly there: it restores the dropped
// comd2024 and keeps the row in ctas2024.
TEST_F(TableMaintenanceTest, YearTablesAreCreatedOnlyWhenMissing) {
    auto tables = maintenance();
    tables.createYearTables(kYear);
    addRow(TableId::ctas, {std::string("1.01")}, true, kYear);
    db::Table(session(), std::string(databases::kContabAnual), "comd2024").dropTable();

    tables.createYearTables(kYear);
    EXPECT_EQ(rowCount(TableId::ctas, true, kYear), 1);
    EXPECT_TRUE(tables.exists(TableId::comd, kYear));
}

// A table that cannot be found at opening is either re-created on the spot or reported as missing.
// The reported ones act as ticks for createTickedTables, and the next opening works the set out
// afresh.
TEST_F(TableMaintenanceTest, OpeningNotesMissingTablesAndCreatesTheKeptOnes) {
    auto tables = maintenance(true);
    tables.createCompanyTables();
    tables.createYearTables(kYear);
    EXPECT_TRUE(tables.openCompanyTables(kYear).empty());
    EXPECT_FALSE(tables.hasMissingTables());

    // Three tables are dropped but only two are reported below: presupuestos is one of those
    // re-created during opening.
    db::Table(session(), std::string(databases::kContabilidad), "presupuestos").dropTable();
    db::Table(session(), std::string(databases::kContabAnual), "ctas2024").dropTable();
    db::Table(session(), std::string(databases::kVentas), "FacVentas").dropTable();

    std::map<std::string, std::string> openedFrom;
    // The callback receives the resolved database and stored table name. It opens the table itself
    // and records the pair, which lets the test check where each table is looked for.
    const auto& missing = tables.openCompanyTables(
        kYear, [&](const TableSpec&, const std::string& database, const std::string& table) {
            db::Table(session(), database, table).open();
            openedFrom[table] = database;
        });
    EXPECT_EQ(missing, (std::set<TableId>{TableId::ctas, TableId::FacVentas}));
    EXPECT_TRUE(tables.hasMissingTables());
    EXPECT_TRUE(tables.exists(TableId::presupuestos)) << "re-created silently";
    EXPECT_EQ(openedFrom["Usuarios"], "EMPRESAS");
    EXPECT_EQ(openedFrom["cenc2024"], "CONTABANUAL");
    EXPECT_EQ(openedFrom["pagina"], "ALIAS");

    // "&Borra" on the ticked tables, then the next opening clears the ticks.
    tables.createTickedTables(missing, kYear);
    EXPECT_TRUE(tables.hasMissingTables()) << "ticks stay until the next opening";
    EXPECT_TRUE(tables.openCompanyTables(kYear).empty());
}

// Replacing a table also runs its seeding, so Usuarios goes from two rows back to the supervisor
// alone, while the ticked tables without seed rows end at 0.
TEST_F(TableMaintenanceTest, TickedTablesAreEmptiedAndTheOthersKept) {
    auto tables = maintenance(false);
    tables.createCompanyTables();
    tables.createYearTables(kYear);
    addRow(TableId::Usuarios, {std::string("MARIA")}, false);
    addRow(TableId::tabClientes, {std::string("76.000.000-0")});
    addRow(TableId::tabProveedores, {std::string("77.000.000-0")});
    addRow(TableId::ctas, {std::string("1.01")}, true, kYear);
    audit_.clear();

    tables.createTickedTables({TableId::tabClientes, TableId::Usuarios, TableId::ctas}, kYear);
    EXPECT_EQ(rowCount(TableId::tabClientes), 0);
    EXPECT_EQ(rowCount(TableId::Usuarios, false), 1) << "only the supervisor again";
    EXPECT_EQ(rowCount(TableId::ctas, true, kYear), 0);
    EXPECT_EQ(rowCount(TableId::tabProveedores), 1);
    // The log does not follow the order written in the call: Clientes is named first there but
    // logged last.
    EXPECT_EQ(audit_,
              (std::vector<std::string>{"Crea tabla usuarios ", "Crea tabla Cuentas Contables ",
                                        "Crea tabla Clientes "}));
}

// Covers an empty path, a new folder, an existing one and one that cannot be made. Both failures
// arrive as UserError with a text for the user.
TEST_F(TableMaintenanceTest, CompanyFolderIsMadeWhenMissing) {
    try {
        ensureCompanyFolder("");
        ADD_FAILURE();
    } catch (const common::UserError& error) {
        EXPECT_STREQ(error.what(), "Sin directorio para crear ");
    }
    // Two levels are missing here, "nueva" and "empC", so parent folders have to be created as
    // well.
    const auto fresh = companiesRoot_ / "nueva" / "empC";
    EXPECT_EQ(ensureCompanyFolder(fresh.string()), fresh);
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    EXPECT_EQ(ensureCompanyFolder(fresh.string()), fresh) << "an existing folder is fine";

    const auto blocker = root_ / "archivo";
    // A regular file in the place of a parent folder makes creation fail whatever rights the user
    // has. The temporary stream is closed at the end of the statement, so the file is there for
    // the next step.
    std::ofstream(blocker) << "x";
    const auto impossible = blocker / "empD";
    try {
        ensureCompanyFolder(impossible.string());
        ADD_FAILURE();
    } catch (const common::UserError& error) {
        EXPECT_EQ(std::string(error.what()), "No puede crear directorio " + impossible.string());
    }
}

// The counts are keyed by stored name, so one catalogue table gives a line for each year found,
// such as "comd2023" and "comd2024".
TEST_F(TableMaintenanceTest, RecordControlCountsEveryTableOfEveryYear) {
    auto tables = maintenance(true);
    tables.createCompanyRegister();
    tables.createCompanyTables();
    tables.createYearTables(2023);
    tables.createYearTables(kYear);
    addRow(TableId::tabClientes, {std::string("76.000.000-0")});
    addRow(TableId::tabClientes, {std::string("76.000.001-9")});
    addRow(TableId::comd, {std::string("2023-12-31"), 1.0, std::string("T"), 1.0}, true, 2023);
    db::Table(session(), std::string(databases::kVentas), "FacVentas").dropTable();

    // The years come back in ascending order.
    EXPECT_EQ(yearsFound(session()), (std::vector<int>{2023, kYear}));
    std::map<std::string, std::optional<std::int64_t>> counts;
    for (const RecordCount& line : recordControl(session(), true))
        counts[line.table] = line.records;
    EXPECT_EQ(counts.at("tabClientes"), 2);
    EXPECT_EQ(counts.at("Usuarios"), 1);
    // Zero because this test makes no "emp1" folder, so the register was created without its
    // sample row.
    EXPECT_EQ(counts.at("Empresas"), 0);
    EXPECT_EQ(counts.at("comd2023"), 1);
    EXPECT_EQ(counts.at("ctas2024"), 0);
    // A missing table has no value, which keeps it apart from an empty one such as ctas2024 with
    // its 0.
    EXPECT_EQ(counts.at("FacVentas"), std::nullopt) << "a missing table is shown as such";
    EXPECT_FALSE(counts.contains("ItConttr")) << "working tables belong to the user";
}

} // namespace
} // namespace tesela::store::testing
