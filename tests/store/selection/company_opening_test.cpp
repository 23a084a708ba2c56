/*
 * Opens companies of the register through to the login, and searches the register by name. The
 * opening tests call selectCompany or selectCurrentCompany and then read the state the opening
 * shares with the rest of the program: the selected company and period in state_, the tables of
 * bd_, the folders of session_ and the calls noted by hooks_. Parameters are read before the
 * login, and the company is announced as opened after it. When the folder is missing or the login
 * is cancelled, the tables end closed and no company is selected. The search tests need no opened
 * company.
 */
#include "platform/db/query.h"
#include "selection_fixture.h"
#include "store/selection/company_search.h"
#include "store/selection/selection_messages.h"

namespace tesela::store::testing {
namespace {

namespace fs = std::filesystem;

// Records what the gauge of the opening was told.
struct RecordingPanel : ProgressPanel {
    // Starting again resets the position, so the panel counts the steps of its latest run. The
    // caption is copied because a string_view does not own its text.
    void begin(std::string_view caption, int steps) override {
        this->caption = caption;
        maximum = steps;
        position = 0;
        open = true;
    }
    void step() override { ++position; }
    void end() override { open = false; }

    std::string caption;
    int maximum = 0;
    int position = 0;
    // Turns true in begin() and false in end(), so after a selection true would mean a gauge left
    // on the screen.
    bool open = false;
};

// Starts with two recorded companies and none opened; their folders are kept to compare with the
// paths the opening sets.
class CompanyOpeningTest : public SelectionTest {
protected:
    void SetUp() override {
        first_ = recordCompany("12345678-5", "COMERCIAL LOS ANDES");
        second_ = recordCompany("11111111-1", "AGRICOLA EL SAUCE");
        // Drops whatever recording the companies left here, because the tests compare the whole
        // list of calls.
        hooks_->calls.clear();
    }

    fs::path first_, second_;
};

TEST_F(CompanyOpeningTest, ACompanyWithoutEmpresaIniOpensInTheCurrentMonthAndLogsIn) {
    // A period unlike the expected one, so that March 2024 below can only come from the opening
    // and not from what state_ held before.
    state_.setProcessPeriod(2019, 7);
    RecordingPanel panel;
    // The company was recorded as "12345678-5" and is found by the punctuated form, which is how
    // the register stores it.
    EXPECT_EQ(opening_->selectCompany("12.345.678-5", &panel), OpeningResult::Opened);

    EXPECT_EQ(state_.process, common::ProcessPeriod(2024, 3));
    EXPECT_EQ(state_.company.folder, first_);
    EXPECT_EQ(state_.company.Nombre, "COMERCIAL LOS ANDES");
    EXPECT_EQ(state_.company.Rut, "12.345.678-5");
    EXPECT_TRUE(state_.startupSucceeded);
    EXPECT_EQ(state_.userName, "ANA");
    // Comparing the whole vector checks the order too, and a repeated or extra call would fail.
    EXPECT_EQ(hooks_->calls, (std::vector<std::string>{"parameters", "login as SUPERVISOR",
                                                       "opened COMERCIAL LOS ANDES"}));
    EXPECT_TRUE(bd_->Cuentas().active());
    EXPECT_EQ(bd_->Cuentas().tableName(), "ctas2024");
    EXPECT_TRUE(bd_->Bitacora().active());
    // Both the alias and the named database must point at the company's folder, since tables can
    // be reached through either.
    EXPECT_EQ(session_->aliasPath("RRINVENTARIO"), first_);
    EXPECT_EQ(session_->database("CONTABILIDAD").folder(), first_);

    EXPECT_EQ(panel.caption, "Preparando Tablas");
    EXPECT_EQ(panel.maximum, 15);
    // A lower bound rather than an exact count: at least six steps must be reported, but the
    // number may change without breaking the test.
    EXPECT_GT(panel.position, 5);
    EXPECT_FALSE(panel.open);

    // Audit entries now carry the logged-in user into this company's log.
    audit_->grababitacora("prueba");
    ASSERT_TRUE(bd_->Bitacora().locate("Glosa", {db::Value{std::string("prueba")}}));
    EXPECT_EQ(bd_->Bitacora().field("Usuario").asString(), "ANA");
}

TEST_F(CompanyOpeningTest, AnotherCompanyReplacesTheOneInUse) {
    // Only the second company gets a saved period, so the move from March to November 2024 shows
    // that the period is taken from the company being opened.
    writeEmpresaIni(second_, 2024, 11);
    ASSERT_EQ(opening_->selectCompany("12.345.678-5"), OpeningResult::Opened);
    ASSERT_EQ(opening_->selectCompany("11.111.111-1"), OpeningResult::Opened);
    EXPECT_EQ(state_.company.Nombre, "AGRICOLA EL SAUCE");
    EXPECT_EQ(state_.process, common::ProcessPeriod(2024, 11));
    EXPECT_EQ(session_->database("VENTAS").folder(), second_);
    EXPECT_EQ(userErrorOf([&] { opening_->selectCompany("99.999.999-9"); }),
              "Empresa no registrada: 99.999.999-9");

    // A row being entered is not posted by a selection: it has no folder yet.
    auto rules = record();
    // The new row is opened in the same register data set that a selection works on, which is why
    // selecting is refused until the row is accepted or cancelled.
    rules.startNew();
    companies().field("Rut").setAsString("1000005-K");
    EXPECT_EQ(userErrorOf([&] { opening_->selectCompany("12.345.678-5"); }),
              "Termine primero el ingreso o la modificación de la empresa");
    companies().cancel();
    // Still the two companies of SetUp: the refused selection did not post the row with
    // "1000005-K".
    EXPECT_EQ(companies().recordCount(), 2);
}

TEST_F(CompanyOpeningTest, AMissingFolderStopsBeforeAnyTableOpens) {
    // One company is opened first, so that its tables are open when the next selection fails and
    // the test can see them closed.
    ASSERT_EQ(opening_->selectCompany("12.345.678-5"), OpeningResult::Opened);
    fs::remove_all(second_);
    RecordingPanel panel;
    EXPECT_EQ(userErrorOf([&] { opening_->selectCompany("11.111.111-1", &panel); }),
              "No existe Directorio " + second_.string());
    EXPECT_FALSE(state_.startupSucceeded);
    EXPECT_FALSE(bd_->Cuentas().active()) << "the previous company's tables stay closed";
    EXPECT_FALSE(bd_->Bitacora().active());
    EXPECT_EQ(state_.company, common::SelectedCompany{});
    // Holds if the gauge was never begun as well as if it was begun and ended.
    EXPECT_FALSE(panel.open);
}

TEST_F(CompanyOpeningTest, AYearWithoutTablesStillOpensTheCompanyAndLogsIn) {
    // Recording made the tables of 2024 only, so a saved period in 2019 points at a year without
    // tables.
    writeEmpresaIni(first_, 2019, 5);
    EXPECT_EQ(opening_->selectCompany("12.345.678-5"), OpeningResult::OpenedWithoutYear);
    EXPECT_EQ(hooks_->calls,
              (std::vector<std::string>{"parameters", "inform 2019 :  Año Contable no definido ",
                                        "login as SUPERVISOR", "opened COMERCIAL LOS ANDES"}));
    EXPECT_EQ(state_.process, common::ProcessPeriod(2019, 5));
    EXPECT_TRUE(state_.startupSucceeded);
    EXPECT_EQ(state_.company.Nombre, "COMERCIAL LOS ANDES");
    EXPECT_FALSE(bd_->Cuentas().active());
    // The year table already carries the 2019 name although it stays closed. Bitacora and Clientes
    // do not depend on the year, so they open as usual.
    EXPECT_EQ(bd_->Cuentas().tableName(), "ctas2019");
    EXPECT_TRUE(bd_->Bitacora().active());
    EXPECT_TRUE(bd_->Clientes().active());
}

TEST_F(CompanyOpeningTest, ACancelledLoginLeavesTheCompanyClosed) {
    hooks_->loginAccepted = false;
    EXPECT_EQ(opening_->selectCompany("12.345.678-5"), OpeningResult::LoginCancelled);
    EXPECT_FALSE(state_.startupSucceeded);
    EXPECT_FALSE(bd_->Cuentas().active());
    EXPECT_FALSE(bd_->Bitacora().active());
    EXPECT_EQ(state_.company, common::SelectedCompany{});
    // Parameters had been read by then, but "opened" is missing: that call comes only after an
    // accepted login.
    EXPECT_EQ(hooks_->calls, (std::vector<std::string>{"parameters", "login as SUPERVISOR"}));
}

TEST_F(CompanyOpeningTest, ASupervisorIsShownTheTablesThatDoNotOpen) {
    // Dropping one table of the company makes exactly that one fail to open, while the opening as
    // a whole still ends as Opened.
    db::Table(*session_, first_.string(), "tabClientes").dropTable();
    hooks_->user = "SUPERVISOR";
    hooks_->userType = "SUPERVISOR";
    EXPECT_EQ(opening_->selectCompany("12.345.678-5"), OpeningResult::Opened);
    EXPECT_EQ(hooks_->missing, std::set<TableId>{TableId::tabClientes});

    hooks_->calls.clear();
    // Only the type changes and the user is still called SUPERVISOR, so it is the type that
    // decides whether table maintenance is offered.
    hooks_->userType = "CONTADOR";
    EXPECT_EQ(opening_->selectCompany("12.345.678-5"), OpeningResult::Opened);
    EXPECT_EQ(std::count(hooks_->calls.begin(), hooks_->calls.end(), "table maintenance"), 0);
}

TEST_F(CompanyOpeningTest, TheSingleCompanyIsTheRegistersCurrentRow) {
    // selectCurrentCompany takes no RUT: the row the register stands on decides, so the cursor is
    // placed first.
    companies().locate("Rut", {db::Value{std::string("11.111.111-1")}});
    EXPECT_EQ(opening_->selectCurrentCompany(), OpeningResult::Opened);
    EXPECT_EQ(state_.company.Nombre, "AGRICOLA EL SAUCE");
}

// A register row whose folder is written relative (an older register) names a folder of the
// companies root, wherever the program was started from.
TEST_F(CompanyOpeningTest, ARelativeFolderOfTheRegisterIsTakenFromTheCompaniesRoot) {
    companies().locate("Rut", {db::Value{std::string("12.345.678-5")}});
    companies().edit();
    // Just the last part of the path, such as "EMP1", in place of the full path that recording
    // stored.
    companies().field("Alias").setAsString(first_.filename().string());
    companies().post();
    EXPECT_EQ(opening_->selectCompany("12.345.678-5"), OpeningResult::Opened);
    // The full path is expected, so the relative name has been joined to the companies root before
    // anything uses it.
    EXPECT_EQ(state_.company.folder, first_);
    EXPECT_EQ(session_->aliasPath("RRINVENTARIO"), first_);
}

class CompanySearch : public SelectionTest {};

TEST_F(CompanySearch, NamesHoldingTheTextWhateverTheCaseOrderedByName) {
    recordCompany("12345678-5", "Comercial Muñoz");
    recordCompany("11111111-1", "AGRICOLA 100% SUR");
    recordCompany("1000005-K", "BODEGAS DEL SUR");

    // Keeps the order in which the search returns the rows, so comparing the vectors checks the
    // sorting as well.
    auto names = [&](std::string_view filter) {
        std::vector<std::string> found;
        for (const auto& company : searchCompanies(*session_, filter))
            found.push_back(company.nombre);
        return found;
    };
    EXPECT_EQ(names(""), (std::vector<std::string>{"AGRICOLA 100% SUR", "BODEGAS DEL SUR",
                                                   "Comercial Muñoz"}));
    EXPECT_EQ(names("sur"), (std::vector<std::string>{"AGRICOLA 100% SUR", "BODEGAS DEL SUR"}));
    // Folding the case has to cover Ñ, which lies outside ASCII.
    EXPECT_EQ(names("MUÑOZ"), std::vector<std::string>{"Comercial Muñoz"});
    // As a LIKE wildcard "%" would return all three companies; taken literally it finds the one
    // name that contains it. "_" is in no name and finds nothing.
    EXPECT_EQ(names("%"), std::vector<std::string>{"AGRICOLA 100% SUR"}) << "no wildcards";
    EXPECT_EQ(names("_"), std::vector<std::string>{});
    // Quotes and SQL words are plain text to look for. Were they read as a condition, this filter
    // would match every row.
    EXPECT_EQ(names("' OR '1'='1"), std::vector<std::string>{});
    EXPECT_EQ(names("\" OR 1=1; DROP TABLE Empresas; --"), std::vector<std::string>{});
    EXPECT_EQ(companies().recordCount(), 3);

    const auto all = searchCompanies(*session_, "bodegas");
    ASSERT_EQ(all.size(), 1u);
    // The leading blank pads a seven-digit RUT to the 12 characters of one such as "12.345.678-5".
    EXPECT_EQ(all.front().rut, " 1.000.005-K");
    EXPECT_EQ(all.front().alias, (companiesRoot_ / "EMP3").string());
}

// The list shows the short name, so a user searches by it as readily as by the legal name.
TEST_F(CompanySearch, FindsByTheShortNameTheListShowsAsWellAsByTheLegalName) {
    // The second argument is the legal name, the third the short name that the search returns as
    // empresa.
    recordCompany("12345678-5", "INVERSIONES Y ASESORIAS PEREZ LIMITADA", "Perez Asesorías");
    recordCompany("11111111-1", "SOCIEDAD AGRICOLA EL SAUCE SPA", "EL SAUCE");
    auto shortNames = [&](std::string_view filter) {
        std::vector<std::string> found;
        for (const auto& company : searchCompanies(*session_, filter))
            found.push_back(company.empresa);
        return found;
    };
    // The order follows the legal names: INVERSIONES comes before SOCIEDAD, though by short name
    // EL SAUCE would come first.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"asesorías", {"Perez Asesorías"}}, // only in the short name
        {"limitada", {"Perez Asesorías"}},  // only in the legal name
        {"sauce", {"EL SAUCE"}},            // in both: listed once
        {"' OR Empresa <> '", {}},
        {"", {"Perez Asesorías", "EL SAUCE"}}, // by legal name
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(shortNames(filter), expected) << filter;
}

} // namespace
} // namespace tesela::store::testing
