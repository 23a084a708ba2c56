// The auxiliary registers on the test book: the checks and messages of "&Acepta", RUTs stored
// formatted, the mirror rows in TabAuxiliares through insert, rename, RUT change and delete,
// entry and mirror written together, the guards on entries still in use, the expense item
// numbering and the rights.
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/table.h"
#include "registers/register_editor.h"
#include "registers/register_usage.h"
#include "store/datamodule/rules.h"
#include "tests/support/book_fixture.h"

#include <map>
#include <stdexcept>

namespace tesela::registers {
namespace {

using store::testing::BookTest;
using store::testing::credit;
using store::testing::debit;
using store::testing::kCostCentre;
using store::testing::kCustomer;
using store::testing::kExpenseItem;
using store::testing::userErrorOf;

using Fields = std::map<std::string, std::string>;

// The tests below show what three of the digits do: "1011" may not delete, "1101" may not insert
// and "1110" may not modify. The default allows all three.
common::CurrentUser userWithRights(const std::string& rights = "1111") {
    return common::CurrentUser("ANA", "CONTADOR", rights, {});
}

// What a complete new entry of each register holds; a case overrides some fields.
Fields completeEntry(RegisterKind kind) {
    // Every case returns an entry that accept() takes as it is, so a test that overrides one field
    // is refused for that field and no other. A new kind of register needs its own case here.
    switch (kind) {
    // Customers and suppliers need Empresa as well as Nombre; their delete question shows Empresa.
    case RegisterKind::Customers:
    case RegisterKind::Suppliers:
        return {
            {"Rut", "11.111.111-1"}, {"Empresa", "EL PERNO"}, {"Nombre", "FERRETERIA EL PERNO"}};
    case RegisterKind::FeeEarners:
        return {{"Rut", "11.111.111-1"}, {"Nombre", "JUAN SOTO"}};
    // Three kinds in one table, told apart by their type, so the same fields serve them all.
    case RegisterKind::Personnel:
    case RegisterKind::Control:
    case RegisterKind::Others:
        return {{"Rut", "11.111.111-1"}, {"Nombre", "PEDRO ROJAS"}};
    case RegisterKind::FixedAssets:
        return {{"Codigo", "AF-01"}, {"Descripcion", "CAMIONETA"}};
    case RegisterKind::CostCentres:
        return {{"CentroCosto", "VTA"}, {"Descripcion", "VENTAS"}};
    case RegisterKind::ExpenseItems:
        return {{"Item", "AGUA"}, {"Descripcion", "AGUA POTABLE"}};
    }
    // Reached for a value outside the cases above; the entry is then empty and accept() has
    // nothing to store.
    return {};
}

// Works through the editor as the window would and reads the results back with separate queries,
// so a test does not depend on the editor's own view of what it stored.
class RegisterEditorTest : public BookTest {
protected:
    // Each call gives a new editor with its entries already shown, on the data module the whole
    // test shares. Rows stored through one editor can be found through the next.
    RegisterEditor editor(RegisterKind kind, const std::string& rights = "1111") {
        RegisterEditor result(bd, kind, userWithRights(rights));
        result.showEntries();
        return result;
    }

    // The table must already be in insert or edit state. The map hands the fields over in
    // alphabetical order, not in the order a user would type them.
    static void fill(RegisterEditor& editor, const Fields& fields) {
        for (const auto& [name, value] : fields)
            editor.table().field(name).setAsString(value);
    }

    // Inserts a complete entry with `overrides` and accepts it.
    void add(RegisterKind kind, const Fields& overrides = {}) {
        // A new editor each time, so no position or unfinished row carries over from one entry to
        // the next.
        RegisterEditor e = editor(kind);
        e.insert();
        Fields fields = completeEntry(kind);
        // An override replaces a field of the complete entry or adds one it lacks: "Rut" replaces,
        // "Region" of a supplier is added.
        for (const auto& [name, value] : overrides)
            fields[name] = value;
        fill(e, fields);
        e.accept();
    }

    // Looks by type and key together, because the same RUT may be mirrored once for each register.
    // No value means there is no such row, or that its name is null.
    std::optional<std::string> mirrorName(std::string_view type, std::string_view key) {
        db::Value name = book.valueOf("CONTABILIDAD",
                                      "SELECT Nombre FROM TabAuxiliares WHERE Tipo = ? AND Rut = ?",
                                      {db::Value{std::string(type)}, db::Value{std::string(key)}});
        if (db::isNull(name))
            return std::nullopt;
        return std::get<std::string>(name);
    }

    std::int64_t rows(std::string_view database, std::string_view table) {
        return book.rowCount(database, table);
    }

    // Writes the analysis row directly, with no voucher behind it, which is enough to make an
    // entry count as in use. Callers pass different line numbers to keep rows of the same folio
    // apart.
    void addAnalysisRow(const std::string& type, const std::string& auxiliary, int line) {
        db::Table& analysis = bd.Analisis();
        analysis.append();
        analysis.field("Fecha").setAsDate(book.day(5));
        analysis.field("Folio").setAsFloat(90);
        analysis.field("Tipo").setAsString("T");
        analysis.field("Linea").setAsFloat(line);
        analysis.field("Cuenta").setAsString("1.01.003");
        analysis.field("TipoAuxiliar").setAsString(type);
        analysis.field("Auxiliar").setAsString(auxiliary);
        analysis.post();
    }

    // An entry of each counterpart register and a fixed asset, all on one key.
    void addEntriesKeyed(const std::string& rut, const std::string& code) {
        // The same RUT is valid in all four registers at once, since each looks for duplicates
        // among its own entries.
        for (RegisterKind kind : {RegisterKind::Customers, RegisterKind::Suppliers,
                                  RegisterKind::FeeEarners, RegisterKind::Personnel})
            add(kind, {{"Rut", rut}});
        add(RegisterKind::FixedAssets, {{"Codigo", code}});
    }

    // Also moves the table to the row it finds, so the edit or remove that follows works on that
    // entry; a failed search must therefore stop the test.
    bool goTo(db::Table& table, const std::string& field, const std::string& value) {
        return table.locate(field, {db::Value{value}});
    }
};

// A complete entry of the register with one thing wrong, and the refusal it must give. The name
// becomes part of the test's name, so it has to be unique and made of letters and digits.
struct RefusalCase {
    const char* name;
    RegisterKind kind;
    Fields overrides;
    std::string message;
    std::string field; // where the window puts the focus; empty: a rule of the data module
};

class AcceptRefusal : public RegisterEditorTest,
                      public ::testing::WithParamInterface<RefusalCase> {};

// Follows one refused insert to its end: the right message, the field to correct, the typed row
// still open, and no new row in the register or in TabAuxiliares.
TEST_P(AcceptRefusal, RefusesWithTheRegistersMessageAndKeepsTheRowToCorrect) {
    const RefusalCase& c = GetParam();
    // Entries with the keys the duplicate cases use.
    addEntriesKeyed("22.222.222-2", "AF-99");
    RegisterEditor e = editor(c.kind);
    db::Table& table = e.table();
    // Counted after the preparatory entries are stored and before the insert, so that the
    // comparison at the end sees just the refused row.
    const std::int64_t before = rows(table.databaseName(), table.tableName());
    const std::int64_t mirrors = rows("CONTABILIDAD", "TabAuxiliares");

    e.insert();
    Fields fields = completeEntry(c.kind);
    for (const auto& [name, value] : c.overrides)
        fields[name] = value;
    fill(e, fields);
    // The refusal that names its field is caught ahead of the general user error. In the other
    // order the general handler could take it first and the field would go unchecked.
    try {
        e.accept();
        // FAIL leaves the test at once, so the checks on the open row below are made only after a
        // refusal.
        FAIL() << "accepted";
    } catch (const RegisterRefusal& refusal) {
        EXPECT_EQ(refusal.what(), c.message);
        EXPECT_EQ(refusal.field(), c.field);
    } catch (const common::UserError& error) {
        EXPECT_EQ(error.what(), c.message);
        // A plain user error carries no field, so it is accepted only from a case that expects
        // none, such as the cost centre without description.
        EXPECT_TRUE(c.field.empty()) << "a refusal of " << c.field << " without its field";
    }
    // Still inserting: the user can correct the row and accept again without typing it anew.
    EXPECT_EQ(table.state(), db::DataSetState::Insert);
    EXPECT_EQ(rows(table.databaseName(), table.tableName()), before);
    EXPECT_EQ(rows("CONTABILIDAD", "TabAuxiliares"), mirrors);
}

// Each case spoils one field. 12.345.678-9 fails because its digits, weighted 2 to 7 from the
// right, add up to 138; that leaves 6 when divided by 11, and 11 - 6 = 5 is the right check digit.
// "22222222-2" is found to be taken although typed without dots, so the key is formatted before it
// is compared. "ABC" is refused for personnel but is a valid code for Control.
INSTANTIATE_TEST_SUITE_P(
    Registers, AcceptRefusal,
    ::testing::Values(
        RefusalCase{
            "SupplierWithoutRut", RegisterKind::Suppliers, {{"Rut", ""}}, " RUT INVALIDO ", "Rut"},
        RefusalCase{"SupplierWithWrongCheckDigit",
                    RegisterKind::Suppliers,
                    {{"Rut", "12.345.678-9"}},
                    " RUT INVALIDO ",
                    "Rut"},
        RefusalCase{"SupplierWithoutEmpresa",
                    RegisterKind::Suppliers,
                    {{"Empresa", " "}},
                    " Debe ingresar Empresa Proveedor ",
                    "Empresa"},
        RefusalCase{"SupplierWithoutName",
                    RegisterKind::Suppliers,
                    {{"Nombre", ""}},
                    " Debe ingresar Razón Social Proveedor ",
                    "Nombre"},
        RefusalCase{"SupplierTaken",
                    RegisterKind::Suppliers,
                    {{"Rut", "22222222-2"}},
                    " Proveedor con ese Rut ya Existe ",
                    "Rut"},
        RefusalCase{"SupplierWithNonImputableAccount",
                    RegisterKind::Suppliers,
                    {{"Region", "3.01"}},
                    "Cuenta Gasto 3.01 no existe en el plan de cuentas, no es imputable o no "
                    "está habilitada",
                    "Region"},
        RefusalCase{"CustomerWithoutEmpresa",
                    RegisterKind::Customers,
                    {{"Empresa", ""}},
                    " Debe ingresar Empresa Cliente ",
                    "Empresa"},
        RefusalCase{"CustomerWithoutName",
                    RegisterKind::Customers,
                    {{"Nombre", ""}},
                    " Debe ingresar Razón Social Cliente ",
                    "Nombre"},
        RefusalCase{"CustomerTaken",
                    RegisterKind::Customers,
                    {{"Rut", "22.222.222-2"}},
                    " Cliente con ese Rut ya Existe ",
                    "Rut"},
        RefusalCase{"FeeEarnerWithBadRut",
                    RegisterKind::FeeEarners,
                    {{"Rut", "ABC"}},
                    " RUT INVALIDO ",
                    "Rut"},
        RefusalCase{"FeeEarnerWithoutName",
                    RegisterKind::FeeEarners,
                    {{"Nombre", ""}},
                    " Debe ingresar Nombre Profesional ",
                    "Nombre"},
        RefusalCase{"FeeEarnerTaken",
                    RegisterKind::FeeEarners,
                    {{"Rut", "22.222.222-2"}},
                    " Profesional con ese Rut ya Existe ",
                    "Rut"},
        RefusalCase{"PersonnelCodeIsNotARut",
                    RegisterKind::Personnel,
                    {{"Rut", "ABC"}},
                    " RUT INVALIDO ",
                    "Rut"},
        RefusalCase{"OtherWithoutName",
                    RegisterKind::Others,
                    {{"Nombre", ""}},
                    " Debe ingresar Nombre Auxiliar ",
                    "Nombre"},
        RefusalCase{"PersonnelTaken",
                    RegisterKind::Personnel,
                    {{"Rut", "22.222.222-2"}},
                    " Auxiliar con ese Rut ya Existe ",
                    "Rut"},
        RefusalCase{"ControlWithoutCode",
                    RegisterKind::Control,
                    {{"Rut", ""}},
                    " Debe ingresar Código Auxiliar ",
                    "Rut"},
        RefusalCase{"FixedAssetWithoutName",
                    RegisterKind::FixedAssets,
                    {{"Descripcion", ""}},
                    " Debe ingresar Nombre Activo Fijo ",
                    "Descripcion"},
        RefusalCase{"FixedAssetWithoutCode",
                    RegisterKind::FixedAssets,
                    {{"Codigo", ""}},
                    " Debe ingresar Código Activo Fijo ",
                    "Codigo"},
        RefusalCase{"FixedAssetTaken",
                    RegisterKind::FixedAssets,
                    {{"Codigo", "AF-99"}},
                    " Activo Fijo con ese código ya Existe ",
                    "Codigo"},
        RefusalCase{"CostCentreWithoutDescription",
                    RegisterKind::CostCentres,
                    {{"Descripcion", ""}},
                    " Debe ingresar Descripción ",
                    ""},
        RefusalCase{"CostCentreTaken",
                    RegisterKind::CostCentres,
                    {{"CentroCosto", kCostCentre}},
                    "Error en el Ingreso\r\rSeguramente registro ya existe, verifique",
                    "CentroCosto"},
        RefusalCase{"ExpenseItemWithoutItem",
                    RegisterKind::ExpenseItems,
                    {{"Item", ""}},
                    " Debe ingresar Item de Gastos ",
                    "Item"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// What the user types and the form in which the register and its mirror must hold it.
struct StoredKeyCase {
    RegisterKind kind;
    std::string typed;
    std::string stored;
};

// RUTs are stored with dots at a fixed width of 12, so one with seven digits before the check
// digit gets a leading blank: "7.654.321-6" becomes " 7.654.321-6". Blanks typed around the key
// are dropped first, and a Control code is kept as typed.
TEST_F(RegisterEditorTest, EveryInsertAndChangeStoresTheKeyInItsCheckedForm) {
    for (const StoredKeyCase& c :
         std::vector<StoredKeyCase>{{RegisterKind::Suppliers, "12345678-5", "12.345.678-5"},
                                    {RegisterKind::Customers, "7.654.321-6", " 7.654.321-6"},
                                    {RegisterKind::FeeEarners, "5126663-3", " 5.126.663-3"},
                                    {RegisterKind::Personnel, " 15000000-9 ", "15.000.000-9"},
                                    {RegisterKind::Others, "8000001-4", " 8.000.001-4"},
                                    {RegisterKind::Control, "ABC", "ABC"}}) {
        SCOPED_TRACE(registerProfile(c.kind).title);
        // The keys differ from case to case, because personnel, others and control are stored in
        // one table.
        add(c.kind, {{"Rut", c.typed}});
        RegisterEditor e = editor(c.kind);
        // Searches by the stored form, so a key kept as it was typed would not be found.
        ASSERT_TRUE(goTo(e.table(), "Rut", c.stored));
        const RegisterProfile& profile = registerProfile(c.kind);
        // The mirror must use the same form of the key, since analysis rows name the auxiliary by
        // it. The expected name comes from the field the profile declares as its name.
        EXPECT_EQ(mirrorName(profile.auxiliaryType, c.stored),
                  completeEntry(c.kind).at(profile.nameField));
    }
}

// An edit passes through the same checks and formatting as an insert; otherwise a RUT changed
// later could be stored unformatted and be missed by a search.
TEST_F(RegisterEditorTest, AChangeIsCheckedAgainAndFormattedBeforeItIsStored) {
    add(RegisterKind::Suppliers);
    RegisterEditor e = editor(RegisterKind::Suppliers);
    ASSERT_TRUE(goTo(e.table(), "Rut", "11.111.111-1"));
    e.table().edit();
    e.table().field("Rut").setAsString("12.345.678-9");
    // The refusal leaves the row in edit state, so the next line can correct the RUT without
    // another call to edit().
    EXPECT_EQ(userErrorOf([&] { e.accept(); }), " RUT INVALIDO ");
    e.table().field("Rut").setAsString("12345678-5");
    e.accept();
    EXPECT_TRUE(goTo(e.table(), "Rut", "12.345.678-5"));
}

// The key and name fields are written out here and not taken from the profile, so the test does
// not lean on the table it is checking.
struct MirrorCase {
    RegisterKind kind;
    std::string keyField;
    std::string nameField;
    std::string firstKey;
    std::string secondKey;
};

// Takes one entry per register through its whole life and looks at TabAuxiliares after each step.
// The steps build on one another: the row renamed is the row rekeyed, and that is the row deleted.
TEST_F(RegisterEditorTest, TheMirrorFollowsInsertRenameKeyChangeAndDelete) {
    for (const MirrorCase& c : std::vector<MirrorCase>{
             {RegisterKind::Customers, "Rut", "Nombre", "11.111.111-1", "20.300.400-1"},
             {RegisterKind::Suppliers, "Rut", "Nombre", "11.111.111-1", "20.300.400-1"},
             // Fee earners follow the name like the others: a stale name would be wrong.
             {RegisterKind::FeeEarners, "Rut", "Nombre", "11.111.111-1", "20.300.400-1"},
             {RegisterKind::FixedAssets, "Codigo", "Descripcion", "AF-01", "AF-02"}}) {
        const std::string type = registerProfile(c.kind).auxiliaryType;
        SCOPED_TRACE(type);
        add(c.kind, {{c.keyField, c.firstKey}, {c.nameField, "PRIMER NOMBRE"}});
        EXPECT_EQ(mirrorName(type, c.firstKey), "PRIMER NOMBRE");

        RegisterEditor e = editor(c.kind);
        ASSERT_TRUE(goTo(e.table(), c.keyField, c.firstKey));
        e.table().edit();
        e.table().field(c.nameField).setAsString("NUEVO NOMBRE");
        e.accept();
        EXPECT_EQ(mirrorName(type, c.firstKey), "NUEVO NOMBRE");

        // The table is still on the entry just accepted, so it can be edited again without a
        // search.
        e.table().edit();
        e.table().field(c.keyField).setAsString(c.secondKey);
        e.accept();
        // The mirror moves with the key. A row left under the old one would offer an auxiliary
        // that no register holds any more.
        EXPECT_EQ(mirrorName(type, c.firstKey), std::nullopt);
        EXPECT_EQ(mirrorName(type, c.secondKey), "NUEVO NOMBRE");

        ASSERT_TRUE(goTo(e.table(), c.keyField, c.secondKey));
        std::string asked;
        // remove() hands its question to the callback and deletes when the answer is true. The
        // text is kept to be compared below.
        EXPECT_TRUE(e.remove([&](const std::string& question) {
            asked = question;
            return true;
        }));
        EXPECT_EQ(mirrorName(type, c.secondKey), std::nullopt);
        EXPECT_FALSE(goTo(e.table(), c.keyField, c.secondKey));
        const RegisterProfile& profile = registerProfile(c.kind);
        // The question is the prefix, one field of the entry and " ? ". For a register that asks
        // by its name field this is the changed name; customers ask by Empresa, which the test
        // left at "EL PERNO".
        EXPECT_EQ(asked,
                  profile.deleteQuestionPrefix +
                      (profile.deleteQuestionField == c.nameField ? "NUEVO NOMBRE" : "EL PERNO") +
                      " ? ");
    }
}

// Starts from a mirror row whose supplier does not exist and then enters that supplier.
TEST_F(RegisterEditorTest, AMirrorLeftWithoutItsEntryIsTakenOverNotDuplicated) {
    db::Table& auxiliaries = bd.Auxiliares();
    auxiliaries.append();
    auxiliaries.field("Tipo").setAsString("PROVEEDORES");
    auxiliaries.field("Rut").setAsString("33.444.555-0");
    auxiliaries.field("Nombre").setAsString("NOMBRE ANTIGUO");
    auxiliaries.field("Glosa").setAsString("nota del auxiliar");
    auxiliaries.post();
    // Typed without dots, while the row above holds "33.444.555-0". The match has to be made on
    // the formatted key, or a second mirror would be written.
    add(RegisterKind::Suppliers, {{"Rut", "33444555-0"}, {"Nombre", "SUR LIMITADA"}});
    EXPECT_EQ(mirrorName("PROVEEDORES", "33.444.555-0"), "SUR LIMITADA");
    // Exactly one row for the key: the old one has been taken over.
    EXPECT_EQ(std::get<std::int64_t>(book.valueOf(
                  "CONTABILIDAD", "SELECT count(*) FROM TabAuxiliares WHERE Rut = '33.444.555-0'")),
              1);
    // The note survives, so the row is updated in place; deleting and inserting it again would
    // lose the fields the register does not hold.
    EXPECT_EQ(std::get<std::string>(book.valueOf(
                  "CONTABILIDAD", "SELECT Glosa FROM TabAuxiliares WHERE Rut = '33.444.555-0'")),
              "nota del auxiliar");
}

TEST_F(RegisterEditorTest, AnEntryAndItsMirrorAreWrittenTogetherOrNotAtAll) {
    // A failure after the mirror is written: the post of the supplier itself is refused.
    store::rules::chain(bd.Proveedores().beforePost, [](db::DataSet& row) {
        // Fails for this one name, which lets the same row go through once the name is corrected.
        // The error is a storage failure and not a user error, so it stands for a fault no check
        // could foresee.
        if (row.field("Nombre").asString() == "FALLA")
            throw db::EngineError(db::EngineError::Kind::Io, "disco lleno");
    });
    RegisterEditor e = editor(RegisterKind::Suppliers);
    e.insert();
    fill(e, completeEntry(RegisterKind::Suppliers));
    e.table().field("Nombre").setAsString("FALLA");
    // The engine error reaches the caller unchanged; it is not turned into one of the register's
    // messages.
    EXPECT_THROW(e.accept(), db::EngineError);
    // The mirror had been written when the post failed, so its absence shows that both writes are
    // in one transaction.
    EXPECT_EQ(mirrorName("PROVEEDORES", "11.111.111-1"), std::nullopt);
    EXPECT_EQ(rows("COMPRAS", "tabProveedores"), 0);
    // Nothing typed is lost: the row is still being entered.
    ASSERT_EQ(e.table().state(), db::DataSetState::Insert);
    EXPECT_EQ(e.table().field("Empresa").asString(), "EL PERNO");
    e.table().field("Nombre").setAsString("FERRETERIA EL PERNO");
    // The second attempt uses the same editor and the same open row: the failed one must leave
    // neither a transaction nor a half-finished state in the way.
    e.accept();
    EXPECT_EQ(mirrorName("PROVEEDORES", "11.111.111-1"), "FERRETERIA EL PERNO");
}

// The entry holds a single field and value, enough to find the row; the message is the one both
// the deletion and the change of key must give.
struct InUseCase {
    const char* name;
    RegisterKind kind;
    Fields entry;
    std::string message;
};

// Every case runs on the full set of entries and references, so a guard that looked in the wrong
// table or under the wrong type would give another message or none.
class InUseGuard : public RegisterEditorTest, public ::testing::WithParamInterface<InUseCase> {
protected:
    void SetUp() override {
        // A voucher whose lines name the cost centre, the expense item and the customer.
        auto expense = debit("3.01.001", 1000);
        // Cost centre and expense item are named on the voucher line itself, the customer through
        // the analysis of the line below. The debits, 1000 and 500, balance the credit of 1500.
        expense.costCentre = kCostCentre;
        expense.expenseItem = kExpenseItem;
        auto sale = debit("1.01.003", 500);
        sale.analysis = store::testing::AnalysisSpec{kCustomer};
        (void)book.postVoucher(
            {"I", 1, 5, "Compras del mes", {expense, sale, credit("1.01.001", 1500)}});
        // Customers, suppliers, fee earners and personnel all get this RUT, while each document
        // below names it for one register.
        addEntriesKeyed("22.222.222-2", "AF-01");
        add(RegisterKind::Customers, {{"Rut", kCustomer}});
        // Type and key together name the auxiliary: this row holds the personnel entry, and not
        // the customer with the same RUT.
        addAnalysisRow("PERSONAL", "22.222.222-2", 1);
        addAnalysisRow("ACTIVOFIJO", "AF-01", 2);
        // Suppliers are guarded by the documents that name them and not by the analysis, so the
        // purchase carries the RUT that the supplier case looks for.
        db::Table& purchases = bd.COMPRAS();
        purchases.append();
        purchases.field("Rut").setAsString("22.222.222-2");
        purchases.field("TipoDocumento").setAsString("FACTURA");
        purchases.field("Documento").setAsFloat(77);
        purchases.post();
        // The same for fee earners, whose documents are the fee receipts.
        db::Table& receipts = bd.BolHonorarios();
        receipts.append();
        receipts.field("tipodocumento").setAsString("BOLETA");
        receipts.field("Rut").setAsString("22.222.222-2");
        receipts.field("Documento").setAsFloat(12);
        receipts.post();
    }
};

// First tries to delete the entry, then to change the value by which other rows name it. Both must
// end in the same message with the entry still there.
TEST_P(InUseGuard, AnEntryStillNamedIsNeitherDeletedNorRekeyed) {
    const InUseCase& c = GetParam();
    RegisterEditor e = editor(c.kind);
    // Takes the first and only pair of the entry; a case with an empty entry would break here.
    const auto& [field, value] = *c.entry.begin();
    ASSERT_TRUE(goTo(e.table(), field, value));
    const std::int64_t before = rows(e.table().databaseName(), e.table().tableName());
    const std::int64_t mirrors = rows("CONTABILIDAD", "TabAuxiliares");
    // Shows that use is checked before the question: the user is not asked to confirm a deletion
    // that will be refused anyway. The callback answers yes, so a refusal cannot be mistaken for a
    // cancelled deletion.
    bool asked = false;
    EXPECT_EQ(userErrorOf([&] {
                  e.remove([&](const std::string&) {
                      asked = true;
                      return true;
                  });
              }),
              c.message);
    EXPECT_FALSE(asked);
    EXPECT_EQ(rows(e.table().databaseName(), e.table().tableName()), before);
    EXPECT_EQ(rows("CONTABILIDAD", "TabAuxiliares"), mirrors);

    // Another key (or another item name) would leave those rows naming nothing.
    const std::string referenceField = registerProfile(c.kind).referenceField;
    e.table().edit();
    // The new RUT has a valid check digit and is free, so it passes the other checks and the
    // refusal can only come from the guard. Registers named by something other than a RUT get a
    // plain text.
    e.table().field(referenceField).setAsString(referenceField == "Rut" ? "20.300.400-1" : "OTRO");
    EXPECT_EQ(userErrorOf([&] { e.accept(); }), c.message);
    // Drops the open change before the search, which must find the entry under its old key.
    e.cancel();
    EXPECT_TRUE(goTo(e.table(), field, value));
}

// Three kinds of use: analysis rows for customers, personnel and fixed assets, purchase or fee
// documents for suppliers and fee earners, voucher lines for cost centres and expense items. The
// last kind names the entry in its message.
INSTANTIATE_TEST_SUITE_P(
    Registers, InUseGuard,
    ::testing::Values(InUseCase{"CustomerInAnalysis",
                                RegisterKind::Customers,
                                {{"Rut", kCustomer}},
                                " Existe análisis asociado "},
                      InUseCase{"SupplierOnAPurchase",
                                RegisterKind::Suppliers,
                                {{"Rut", "22.222.222-2"}},
                                " Existen documentos asociados "},
                      InUseCase{"FeeEarnerOnAReceipt",
                                RegisterKind::FeeEarners,
                                {{"Rut", "22.222.222-2"}},
                                " Existen documentos asociados "},
                      InUseCase{"PersonnelInAnalysis",
                                RegisterKind::Personnel,
                                {{"Rut", "22.222.222-2"}},
                                " Existe análisis asociado "},
                      InUseCase{"FixedAssetInAnalysis",
                                RegisterKind::FixedAssets,
                                {{"Codigo", "AF-01"}},
                                " Existe análisis asociado "},
                      InUseCase{"CostCentreOnVoucherLines",
                                RegisterKind::CostCentres,
                                {{"CentroCosto", kCostCentre}},
                                "Existen movimientos para Centro de Costo ADM"},
                      InUseCase{"ExpenseItemOnVoucherLines",
                                RegisterKind::ExpenseItems,
                                {{"Item", kExpenseItem}},
                                "Existen movimientos para Item de Gastos LUZ"}),
    [](const ::testing::TestParamInfo<InUseCase>& info) { return std::string(info.param.name); });

// The counterpart of the guard test: with nothing naming the entry, the user's answer alone
// decides.
TEST_F(RegisterEditorTest, AnEntryNoOneNamesIsDeletedAfterItsQuestion) {
    struct Case {
        RegisterKind kind;
        std::string keyField;
        std::string key;
        std::string question;
    };
    add(RegisterKind::Customers);
    add(RegisterKind::Personnel);
    add(RegisterKind::CostCentres);
    add(RegisterKind::ExpenseItems);
    // The questions differ in what they show: Empresa for a customer, the name for an auxiliary,
    // the key for cost centres and expense items.
    for (const Case& c : std::vector<Case>{{RegisterKind::Customers, "Rut", "11.111.111-1",
                                            "¿ Desea eliminar Cliente EL PERNO ? "},
                                           {RegisterKind::Personnel, "Rut", "11.111.111-1",
                                            "¿ Desea eliminar Auxiliar PEDRO ROJAS ? "},
                                           {RegisterKind::CostCentres, "CentroCosto", "VTA",
                                            "¿ Desea eliminar Centro de Costo VTA ? "},
                                           {RegisterKind::ExpenseItems, "Item", "AGUA",
                                            "¿ Desea eliminar Item de Gastos AGUA ? "}}) {
        RegisterEditor e = editor(c.kind);
        ASSERT_TRUE(goTo(e.table(), c.keyField, c.key));
        std::string asked;
        // A false answer makes remove() return false and leaves the entry where it was. The
        // question is still asked, and its text is compared next.
        EXPECT_FALSE(e.remove([&](const std::string& question) {
            asked = question;
            return false;
        }));
        EXPECT_EQ(asked, c.question);
        EXPECT_TRUE(goTo(e.table(), c.keyField, c.key)) << "Cancel deletes nothing";
        // The search above has put the table back on the entry, so this second call works on the
        // same row.
        EXPECT_TRUE(e.remove([](const std::string&) { return true; }));
        EXPECT_FALSE(goTo(e.table(), c.keyField, c.key));
    }
}

TEST_F(RegisterEditorTest, PersonnelControlAndOthersShareTheTableEachSeeingItsOwnType) {
    // Entered in the reverse of alphabetical order, so the list below shows that entries are
    // sorted by name and not by time of entry or by RUT.
    add(RegisterKind::Personnel, {{"Rut", "11.111.111-1"}, {"Nombre", "ZOILA"}});
    add(RegisterKind::Personnel, {{"Rut", "22.222.222-2"}, {"Nombre", "ANA"}});
    // The same key under another type is another auxiliary.
    add(RegisterKind::Others, {{"Rut", "11.111.111-1"}, {"Nombre", "OTRO"}});
    add(RegisterKind::Control, {{"Rut", "ABC"}, {"Nombre", "CONTROL ABC"}});

    RegisterEditor personnel = editor(RegisterKind::Personnel);
    std::vector<std::string> names;
    db::Table& table = personnel.table();
    // Walks the rows the editor shows, from the first to the end, in the order the window would
    // list them.
    for (table.first(); !table.eof(); table.next())
        names.push_back(table.field("Nombre").asString());
    // Four rows are in the table and two are seen: OTRO and CONTROL ABC belong to other types.
    // OTRO has the same key as ZOILA, so the filter and the duplicate check must both include the
    // type.
    EXPECT_EQ(names, (std::vector<std::string>{"ANA", "ZOILA"}));
    EXPECT_EQ(mirrorName("CONTROL", "ABC"), "CONTROL ABC");
}

TEST_F(RegisterEditorTest, TheAnalysisEntryOpensANewAuxiliaryOnTheKeyItLookedFor) {
    RegisterEditor e = editor(RegisterKind::Personnel);
    // Opens the insert with the key already filled in, so the test adds the name alone. The key
    // still goes through accept(), which stores "7654321-6" as " 7.654.321-6".
    e.insertWithKey("7654321-6");
    e.table().field("Nombre").setAsString("NUEVO EMPLEADO");
    e.accept();
    EXPECT_EQ(mirrorName("PERSONAL", " 7.654.321-6"), "NUEVO EMPLEADO");
}

TEST_F(RegisterEditorTest, ANewExpenseItemTakesTheNextNumberWhenItIsStored) {
    // Six items on top of the one the book already has, which brings the highest number to 7.
    for (int number = 2; number <= 7; ++number)
        add(RegisterKind::ExpenseItems, {{"Item", "ITEM" + std::to_string(number)}});
    RegisterEditor e = editor(RegisterKind::ExpenseItems);
    // In item order the last row is LUZ, after ITEM7, although LUZ was there before the others.
    // The next number has to come from the highest Numero and not from the last row shown.
    ASSERT_EQ(e.table().indexName(), "item"); // shown by item, not by number
    e.insert();
    // The number offered on insert is provisional: it is worked out again when the row is stored.
    EXPECT_EQ(e.table().field("Numero").asFloat(), 8);

    // Another user stores number 8 meanwhile: this one becomes 9 instead of a duplicate.
    db::Table other(book.session(), "CONTABILIDAD", "Itemgasto");
    // A second table object on the same session, written without the editor, stands in for the
    // other user. It takes number 8 while the first row is still open.
    other.open();
    other.append();
    other.field("Numero").setAsFloat(8);
    other.field("Item").setAsString("OTRO");
    other.post();

    fill(e, completeEntry(RegisterKind::ExpenseItems));
    e.accept();
    EXPECT_TRUE(goTo(e.table(), "Item", "AGUA"));
    // Numbered again on accept: 8 is now taken, so the row gets 9, although its field showed 8
    // until then.
    EXPECT_EQ(e.table().field("Numero").asFloat(), 9);
}

// Each set of rights lacks one digit. The right to insert is checked when the row is opened, the
// right to modify when it is accepted and the right to delete before the question.
TEST_F(RegisterEditorTest, EachOperationNeedsItsRight) {
    add(RegisterKind::Suppliers);
    EXPECT_EQ(userErrorOf([&] { editor(RegisterKind::Suppliers, "1101").insert(); }),
              "No tiene permiso para ingresar");

    RegisterEditor noModify = editor(RegisterKind::Suppliers, "1110");
    ASSERT_TRUE(goTo(noModify.table(), "Rut", "11.111.111-1"));
    // Opening the row for edit goes straight to the table and is not refused; the missing right
    // shows up in accept(), before anything is stored.
    noModify.table().edit();
    noModify.table().field("Nombre").setAsString("OTRO NOMBRE");
    EXPECT_EQ(userErrorOf([&] { noModify.accept(); }), "No tiene permiso para modificar");
    // The refused change is still open and has to be dropped before the next editor works on the
    // same supplier.
    noModify.cancel();

    RegisterEditor noDelete = editor(RegisterKind::Suppliers, "1011");
    // The callback would say yes, so it is the missing right that keeps the supplier and its
    // mirror, as the next two lines check.
    EXPECT_EQ(userErrorOf([&] { noDelete.remove([](const std::string&) { return true; }); }),
              "No tiene permiso para eliminar");
    EXPECT_TRUE(goTo(noDelete.table(), "Rut", "11.111.111-1"));
    EXPECT_EQ(mirrorName("PROVEEDORES", "11.111.111-1"), "FERRETERIA EL PERNO");
}

// For a supplier, Region holds the expense account. It may be left empty, but a value must be an
// enabled, imputable account of the plan, which is why 3.01 is refused among the cases above.
TEST_F(RegisterEditorTest, TheSuppliersExpenseAccountIsAnImputableAccountOrNothing) {
    add(RegisterKind::Suppliers, {{"Region", "3.01.001"}});
    // Dots and blanks are what an account mask leaves when no digit is typed. That counts as no
    // account, so it is not looked up in the plan.
    add(RegisterKind::Suppliers, {{"Rut", "22.222.222-2"}, {"Region", " .  .   "}});
    RegisterEditor e = editor(RegisterKind::Suppliers);
    ASSERT_TRUE(goTo(e.table(), "Rut", "11.111.111-1"));
    EXPECT_EQ(e.table().field("Region").asString(), "3.01.001");
    ASSERT_TRUE(goTo(e.table(), "Rut", "22.222.222-2"));
    // Stored as null and not as the empty mask, so whoever reads the field can tell "no account"
    // from a code.
    EXPECT_TRUE(e.table().field("Region").isNull());
}

} // namespace
} // namespace tesela::registers
