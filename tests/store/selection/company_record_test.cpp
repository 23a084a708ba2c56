/*
 * Runs the rules that record, change and delete a company over a register and folder tree on disk,
 * then checks the row, the folders, the tables and the log. One table-driven test covers the
 * choice of a folder number alone; the others get a rules object from record(), which works on the
 * same row that companies() exposes. A test opens a row, writes its fields straight into the data
 * set and calls the rules to accept, cancel, leave or remove it. Refusals are compared as text
 * through userErrorOf, which gives "(sin error)" when nothing was thrown. A row left open by one
 * rules object is seen by the next.
 */
#include "platform/db/error.h"
#include "platform/db/folder_storage.h"
#include "platform/db/query.h"
#include "selection_fixture.h"
#include "store/selection/new_company_folder.h"

#include <fstream>
#include <random>

namespace tesela::store::testing {
namespace {

namespace fs = std::filesystem;

// One starting state of the companies root and the folder that must be chosen for it. The name
// becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct FolderCase {
    const char* name;
    std::vector<std::string> folders; // present in the companies root
    std::vector<std::string> files;   // plain files in the companies root
    const char* expected;
};

class NewCompanyFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(NewCompanyFolder, TakesTheSmallestNumberWhoseFolderDoesNotExist) {
    // The random suffix keeps runs from sharing a root, where a folder left by another run would
    // shift the expected number.
    const auto root =
        fs::temp_directory_path() / ("tesela-newfolder-" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    for (const auto& folder : GetParam().folders)
        fs::create_directories(root / folder);
    for (const auto& file : GetParam().files)
        std::ofstream(root / file) << "x";
    // EXPECT and not ASSERT: a wrong number must still reach the remove_all below, or the
    // temporary root would stay behind.
    EXPECT_EQ(newCompanyFolder(root), root / GetParam().expected);
    fs::remove_all(root);
}

// Numbers are tried from 1 up, so EMP2 alone gives EMP1, and EMP1 with EMP2 gives EMP3. The
// comparison ignores case, as emp1 takes the number 1, and a plain file blocks a name just as a
// folder does. EMP, EMPX and EMP01x are not EMP followed by a number alone and take none.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewCompanyFolder,
    ::testing::Values(FolderCase{"Empty", {}, {}, "EMP1"},
                      FolderCase{"GapsAreFilled", {"EMP2"}, {}, "EMP1"},
                      FolderCase{"OneAndTwoPresent", {"EMP1", "EMP2"}, {}, "EMP3"},
                      FolderCase{"TheDemonstrationFolderCounts", {"emp1"}, {}, "EMP2"},
                      FolderCase{"AFileTakesTheName", {}, {"EMP1"}, "EMP2"},
                      FolderCase{"OtherNamesDoNotCount", {"EMP", "EMPX", "EMP01x"}, {}, "EMP1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CompanyRecording : public SelectionTest {};

TEST_F(CompanyRecording, ANewCompanyGetsItsFolderTablesAndYearBeforeItsRow) {
    const auto folder = recordCompany("12345678-5", "COMERCIAL LOS ANDES");

    EXPECT_EQ(folder, companiesRoot_ / "EMP1");
    // ASSERT, because the field checks that follow read the row this search stops on. The RUT was
    // given without dots and is looked up with them, so finding it also shows that it was stored
    // formatted.
    ASSERT_TRUE(companies().locate("Rut", {db::Value{std::string("12.345.678-5")}}));
    EXPECT_EQ(companies().field("Alias").asString(), folder.string());
    EXPECT_EQ(companies().field("Rut").asString(), "12.345.678-5");
    // The last four names end in the year of the tables made with the company, the same 2024 as in
    // the log text below; a fixture with another year needs both changed.
    for (const char* table : {"bitacora", "Analisis", "FacVentas", "facComprasIt", "ctas2024",
                              "cenc2024", "comc2024", "comd2024"})
        EXPECT_TRUE(db::Table(*session_, folder.string(), table).exists()) << table;
    EXPECT_TRUE(db::Table(*session_, companiesRoot_.string(), "Usuarios").exists())
        << "one user table serves every company";

    // The new company's log tells how its tables came to be.
    db::Table log(*session_, folder.string(), "bitacora");
    log.open();
    // The log is read in its own order: the creation of the yearly tables must be its first line,
    // ahead of the company's recording.
    log.first();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.field("Glosa").asString(), "Crea Banco Anual 2024");
    EXPECT_EQ(log.field("Sistema").asString(), "CONTABILIDAD");
}

// EMP1 holds a stray file, EMP2 is empty and neither has a row in the register. The choice goes by
// what is on disk, and the checks at the end show that no table was put into either folder.
TEST_F(CompanyRecording, FoldersThatExistAreSkippedEvenWithoutACompany) {
    fs::create_directories(companiesRoot_ / "EMP1");
    fs::create_directories(companiesRoot_ / "EMP2");
    std::ofstream(companiesRoot_ / "EMP1" / "notas.txt") << "de nadie";

    EXPECT_EQ(recordCompany("12345678-5", "TERCERA"), companiesRoot_ / "EMP3");
    EXPECT_EQ(entriesOf(companiesRoot_ / "EMP1"), std::vector<std::string>{"notas.txt"});
    EXPECT_TRUE(entriesOf(companiesRoot_ / "EMP2").empty());
}

TEST_F(CompanyRecording, ADuplicateRutLeavesNothingNewOnDisk) {
    recordCompany("12345678-5", "PRIMERA");
    // Taken once the first company has its folder, so that the only difference a later listing
    // could show is something made for the refused one.
    const auto before = entriesOf(companiesRoot_);

    auto rules = record();
    rules.startNew();
    companies().field("Rut").setAsString("12.345.678-5");
    companies().field("Empresa").setAsString("OTRA");
    EXPECT_EQ(userErrorOf([&] { rules.accept(); }), " Empresa Ya existe ");
    EXPECT_EQ(entriesOf(companiesRoot_), before);
    EXPECT_TRUE(rules.rowOpen()) << "the user may correct the RUT";
    EXPECT_EQ(companies().recordCount(), 1);
}

// Another machine records the same RUT between the check and the post: the folder made for the
// company goes again and the register keeps one row.
TEST_F(CompanyRecording, ARowThatCannotBePostedTakesItsNewFolderAway) {
    auto rules = record();
    rules.startNew();
    companies().field("Rut").setAsString("12345678-5");
    companies().field("Empresa").setAsString("CARRERA");
    // The handler already in place is kept and run first inside the new one, so the row passes
    // through the usual steps up to the last moment before it is written.
    auto rulesBeforePost = companies().beforePost;
    companies().beforePost = [&](db::DataSet& dataSet) {
        if (rulesBeforePost)
            rulesBeforePost(dataSet);
        EXPECT_TRUE(db::folderHasStorage(companiesRoot_ / "EMP1"))
            << "the tables are made before the row is posted";
        // A KeyViolation raised by the post must reach the user with the same text as a duplicate
        // found beforehand, as the expectation below compares.
        throw db::EngineError(db::EngineError::Kind::KeyViolation, "clave duplicada");
    };

    EXPECT_EQ(userErrorOf([&] { rules.accept(); }), " Empresa Ya existe ");
    // Put back before the data set is used again: the replacement refuses each post and refers to
    // local variables of this test.
    companies().beforePost = rulesBeforePost;
    EXPECT_FALSE(fs::exists(companiesRoot_ / "EMP1"));
    // Drops the row that was not posted, so that the count covers only what reached the register.
    companies().cancel();
    EXPECT_EQ(companies().recordCount(), 0);
}

TEST_F(CompanyRecording, RutFieldsAreCheckedAndStoredFormattedWhenLeft) {
    auto rules = record();
    rules.startNew();
    // Returns by value what field() gives, yet writing through it changes the row: the reads below
    // fetch the field anew and see the change.
    auto rut = [&](const char* field) {
        return companies().field(field);
    };

    // The check digit is modulo 11 with weights 2 to 7 from the right. 12345678 sums to 138,
    // remainder 6, and 11 - 6 = 5, so -9 is refused. 1000005 sums to 12, remainder 1, and the
    // resulting 10 is written as K.
    rut("RutContador").setAsString("12.345.678-9");
    EXPECT_EQ(userErrorOf([&] { rules.leaveRutField("RutContador"); }), " RUT INVALIDO ");
    rut("RutContador").setAsString("1000005-k");
    rules.leaveRutField("RutContador");
    // The leading space pads a seven-digit RUT to the twelve characters of 12.345.678-5, and the k
    // typed is stored as a capital.
    EXPECT_EQ(rut("RutContador").asString(), " 1.000.005-K");

    rut("RutRepresentanteLegal").setAsString("");
    // An empty RUT passes when this field is left. The company's own Rut may not be empty either,
    // but that is refused by accept(), further down.
    EXPECT_EQ(userErrorOf([&] { rules.leaveRutField("RutRepresentanteLegal"); }), "(sin error)");

    // A foreign path goes in first, so that the folder found afterwards can only have been put
    // there by leaving Rut.
    companies().field("Alias").setAsString("/en/otra/parte");
    rut("Rut").setAsString("12345678-5");
    rules.leaveRutField("Rut");
    EXPECT_EQ(rut("Rut").asString(), "12.345.678-5");
    EXPECT_EQ(companies().field("Alias").asString(), rules.newFolder().string())
        << "a new company takes the new folder";

    companies().field("Empresa").setAsString("SIN RUT");
    rut("Rut").setAsString("");
    EXPECT_EQ(userErrorOf([&] { rules.accept(); }), " RUT INVALIDO ")
        << "a new company needs its RUT";
    // The RUT is made valid again so that the name is the only thing left to refuse; a single
    // space counts as no name.
    rut("Rut").setAsString("12345678-5");
    companies().field("Empresa").setAsString(" ");
    EXPECT_EQ(userErrorOf([&] { rules.accept(); }), "Ingrese Nombre de la Empresa ");
    EXPECT_FALSE(fs::exists(rules.newFolder()));
}

TEST_F(CompanyRecording, EditingKeepsTheFolderAndNeedsItToExist) {
    const auto folder = recordCompany("12345678-5", "PRIMERA");
    auto rules = record();
    companies().edit();
    // The company's own RUT typed again is no duplicate, and on a row being edited leaving the
    // field does not touch Alias, unlike on a new row.
    companies().field("Rut").setAsString("12.345.678-5");
    rules.leaveRutField("Rut");
    EXPECT_EQ(companies().field("Alias").asString(), folder.string());
    companies().field("Giro").setAsString("COMERCIO");
    EXPECT_EQ(rules.accept(), RecordOutcome::RestartRequired);
    EXPECT_EQ(companies().field("Giro").asString(), "COMERCIO");

    companies().edit();
    // This path lies inside the companies root, so only its absence can be the reason for the
    // refusal: accept() does not create a missing folder for an existing company.
    companies().field("Alias").setAsString((companiesRoot_ / "NOESTA").string());
    EXPECT_EQ(userErrorOf([&] { rules.accept(); }),
              "Carpeta de empresa " + (companiesRoot_ / "NOESTA").string() + " No existe ");
    EXPECT_TRUE(rules.rowOpen());
}

// Either stored or problem is filled, not both: an empty stored is what sends the loop into the
// branch for refusals.
struct TypedFolderCase {
    std::string typed;
    std::string stored;  // the Alias kept, relative to the data root; empty when refused
    std::string problem; // part of the message when refused
};

// The folder chosen or typed into Alias: taken from the companies root when relative, inside
// the data root with links resolved, never a root itself, never cut to fit.
TEST_F(CompanyRecording, AFolderTypedIsTakenFromTheCompaniesRootAndMustStayInTheDataRoot) {
    const auto folder = recordCompany("12345678-5", "PRIMERA");
    fs::create_directories(companiesRoot_ / "movida");
    // The link's own path lies under the companies root while its target is the root of the file
    // system. Comparing the text alone would let enlace/etc through, so these cases fail unless
    // links are resolved first.
    fs::create_directory_symlink("/", companiesRoot_ / "enlace");
    const std::string outside = "queda fuera de la carpeta de datos";
    const std::string aRoot = "no puede ser la carpeta de datos ni la de empresas";
    // Relative texts start at empresas, the companies root: " ../otra " loses its spaces, goes up
    // one level and is kept as otra, while ../../fuera goes up two and leaves the data root. "."
    // is the companies root and ".." the data root. The last text has 7 + 200 = 207 characters
    // before any root is added, already over 150.
    const std::vector<TypedFolderCase> cases = {
        {"movida", "empresas/movida", ""},
        {(companiesRoot_ / "movida").string() + "/", "empresas/movida", ""},
        {" ../otra ", "otra", ""},
        {"../../fuera", "", outside},
        {"/etc", "", outside},
        {"enlace", "", outside},
        {"enlace/etc", "", outside},
        {".", "", aRoot},
        {"..", "", aRoot},
        {" ", "", "Indique la carpeta de la empresa"},
        {"movida/" + std::string(200, 'x'), "", "caracteres y Alias admite 150"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto rules = record();
        // No edit() comes first: setFolder opens the row itself, and only when it takes the
        // folder. Hence Browse is expected after a refusal and Edit after a success.
        const std::string error = userErrorOf([&] { rules.setFolder(c.typed); });
        if (c.stored.empty()) {
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
            EXPECT_EQ(companies().state(), db::DataSetState::Browse) << "the row is left as it was";
            EXPECT_EQ(companies().field("Alias").asString(), folder.string());
            continue;
        }
        EXPECT_EQ(error, "(sin error)");
        EXPECT_EQ(companies().state(), db::DataSetState::Edit);
        EXPECT_EQ(companies().field("Alias").asString(), (root_ / c.stored).string());
        // Without this the row would stay in Edit with the new folder, and the next refused case
        // would fail its checks on the state and the old Alias.
        companies().cancel();
    }
}

// A folder typed straight into Alias is checked on "&Acepta" the same way; the folder a company
// already has is kept as it is.
TEST_F(CompanyRecording, AcceptTakesATypedFolderFromTheCompaniesRootAndKeepsAnOldOne) {
    recordCompany("12345678-5", "PRIMERA");
    fs::create_directories(companiesRoot_ / "movida");
    auto rules = record();
    companies().edit();
    companies().field("Alias").setAsString("movida"); // not a folder of the working folder
    // accept() writes the resolved path back into the row, so the register holds the full path and
    // not the word typed.
    EXPECT_EQ(rules.accept(), RecordOutcome::RestartRequired);
    EXPECT_EQ(companies().field("Alias").asString(), (companiesRoot_ / "movida").string());

    companies().edit();
    companies().field("Alias").setAsString("/tmp");
    EXPECT_NE(userErrorOf([&] { rules.accept(); }).find("queda fuera"), std::string::npos);
    companies().cancel();

    // Recorded elsewhere before these checks: changing another field keeps it.
    const fs::path elsewhere = root_.parent_path() / (root_.filename().string() + "-fuera");
    // A sibling of the data root and therefore outside it; removing the data root would not take
    // it along, hence the remove_all at the end.
    fs::create_directories(elsewhere);
    companies().edit();
    companies().field("Alias").setAsString(elsewhere.string());
    // Posting on the data set without accept() gets the outside folder into the row. The accept()
    // below then finds Alias unchanged, and a folder that was not changed is not held to the data
    // root.
    companies().post();
    companies().edit();
    companies().field("Giro").setAsString("COMERCIO");
    EXPECT_EQ(rules.accept(), RecordOutcome::RestartRequired);
    EXPECT_EQ(companies().field("Alias").asString(), elsewhere.string());
    fs::remove_all(elsewhere);
}

TEST_F(CompanyRecording, DeletingRemovesTheRowOnlyAndAsksFirst) {
    const auto first = recordCompany("12345678-5", "PRIMERA");
    recordCompany("11111111-1", "SEGUNDA");

    // remove() works on the current row, so the company to delete has to be found first.
    companies().locate("Rut", {db::Value{std::string("12.345.678-5")}});
    EXPECT_EQ(record(false).remove(), RecordOutcome::Stay);
    EXPECT_EQ(companies().recordCount(), 2);

    // The argument of record() is the answer given to questions. With a company left the outcome
    // is ChooseCompany; once the last row goes, below, it is AllDeleted.
    EXPECT_EQ(record(true).remove(), RecordOutcome::ChooseCompany);
    // One question from the declined call and one from this one. ASSERT, since back() on an empty
    // vector is undefined.
    ASSERT_EQ(questions_.size(), 2u);
    EXPECT_EQ(questions_.back(), "Directorio no será borrado por programa \n\nRespalde y borre "
                                 "con \"Administrador de Archivos\"");
    EXPECT_EQ(companies().recordCount(), 1);
    EXPECT_TRUE(db::folderHasStorage(first));
    EXPECT_TRUE(db::Table(*session_, first.string(), "ctas2024").exists());

    companies().first();
    EXPECT_EQ(record(true).remove(), RecordOutcome::AllDeleted);
}

// The texts of an open log written by `user` (every user when empty), in the log's order.
std::vector<std::string> glosasOf(db::Table& log, const std::string& user = {}) {
    // Moves the cursor of the log passed in and leaves it at the end; an empty log gives an empty
    // list.
    std::vector<std::string> texts;
    for (log.first(); !log.eof(); log.next())
        if (user.empty() || log.field("Usuario").asString() == user)
            texts.push_back(log.field("Glosa").asString());
    return texts;
}

// The company in use keeps in its log who recorded, changed and deleted which company; a new
// company's own log ends its creation with its recording; what is refused or cancelled is not
// logged.
TEST_F(CompanyRecording, TheLogOfTheCompanyInUseNamesEachCompanyRecordedChangedOrDeleted) {
    const auto inUse = recordCompany("12345678-5", "PRIMERA");
    db::Table log(*session_, inUse.string(), "bitacora");
    log.open();
    // The audit gets a pointer to a local table, so it is set to nullptr again before the test
    // ends. PRIMERA was recorded before this line and is not among ANA's entries.
    audit_->setTable(&log);
    audit_->setUser("ANA");

    // The third argument is the short name kept in Empresa; the log lines use it and not the
    // longer legal name.
    const auto other = recordCompany("11111111-1", "SEGUNDA S.A.", "SEGUNDA");
    auto rules = record();
    companies().edit();
    companies().field("Empresa").setAsString("");
    EXPECT_EQ(userErrorOf([&] { rules.accept(); }), "Ingrese Nombre de la Empresa ");
    companies().field("Empresa").setAsString("SEGUNDA DOS");
    rules.accept();
    rules.startNew();
    companies().field("Rut").setAsString("22222222-2");
    EXPECT_EQ(rules.cancel(), RecordOutcome::RestartRequired);
    companies().locate("Rut", {db::Value{std::string("11.111.111-1")}});
    EXPECT_EQ(record(false).remove(), RecordOutcome::Stay);
    EXPECT_EQ(record(true).remove(), RecordOutcome::ChooseCompany);

    // Missing are the refused accept(), the cancelled new row and the declined delete. The delete
    // carries the name the row had by then. Filtering by user drops the lines this log held from
    // its own creation.
    EXPECT_EQ(glosasOf(log, "ANA"),
              (std::vector<std::string>{"Ingresa Empresa 11.111.111-1 SEGUNDA",
                                        "Modifica Empresa 11.111.111-1 SEGUNDA DOS",
                                        "Elimina Empresa 11.111.111-1 SEGUNDA DOS"}));
    audit_->setTable(nullptr);

    db::Table ownLog(*session_, other.string(), "bitacora");
    ownLog.open();
    // Read without a user, so that front and back are the ends of the whole log. The recording of
    // SEGUNDA thus appears twice: here and in the log of the company in use.
    const auto own = glosasOf(ownLog);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front(), "Crea Banco Anual 2024");
    EXPECT_EQ(own.back(), "Ingresa Empresa 11.111.111-1 SEGUNDA");
}

// A user with the rights expected of mayInsert() and mayDelete(); the same two flags must also
// decide whether startNew() and remove() go through.
struct RightsCase {
    const char* who;
    common::CurrentUser user;
    bool insert;
    bool remove;
};

// "&Ingresa" and "&Elimina" are checked where they run, whatever the window's buttons show.
TEST_F(CompanyRecording, IngresaAndEliminaActOnlyWithTheRightAndNotForADigitador) {
    recordCompany("12345678-5", "PRIMERA");
    // In the four-character texts the third position allows inserting and the second deleting:
    // 0010 may only insert, 0100 only delete. A DIGITADOR gets neither even with 1111, nor does a
    // default CurrentUser.
    const RightsCase cases[] = {
        {"supervisor", supervisor(), true, true},
        {"contador que ingresa", userOf("CONTADOR", "0010"), true, false},
        {"contador que elimina", userOf("CONTADOR", "0100"), false, true},
        {"digitador con todo", userOf("DIGITADOR", "1111"), false, false},
        {"nadie", common::CurrentUser(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        auto rules = record(false); // asked to delete, the user says no
        rules.setActingUser(c.user);
        EXPECT_EQ(rules.mayInsert(), c.insert);
        EXPECT_EQ(rules.mayDelete(), c.remove);

        EXPECT_EQ(userErrorOf([&] { rules.startNew(); }),
                  c.insert ? "(sin error)" : "No tiene permiso para ingresar");
        EXPECT_EQ(rules.rowOpen(), c.insert);
        // Cancelled on the data set, since the cancel() of these rules would ask first and be
        // answered no.
        if (rules.rowOpen())
            companies().cancel();
        // questions_ grows from case to case, so the difference is measured around remove() alone.
        const auto asked = questions_.size();
        EXPECT_EQ(userErrorOf([&] { rules.remove(); }),
                  c.remove ? "(sin error)" : "No tiene permiso para eliminar");
        EXPECT_EQ(questions_.size(), asked + (c.remove ? 1 : 0)) << "refused before asking";
        EXPECT_EQ(companies().recordCount(), 1);
    }
}

// At the first start nobody can log in yet: the first company is recorded without a user.
TEST_F(CompanyRecording, TheFirstCompanyNeedsNoUserButNothingCanBeDeleted) {
    auto rules = record();
    rules.setActingUser(common::CurrentUser());
    // Lifts the need for a user for inserting only: the default CurrentUser, refused both rights
    // in the cases above, may now insert but still not delete.
    rules.setFirstRecording(true);
    EXPECT_TRUE(rules.mayInsert());
    EXPECT_FALSE(rules.mayDelete());
    rules.startNew();
    EXPECT_TRUE(rules.rowOpen());
}

TEST_F(CompanyRecording, CancelAsksWhileARowIsOpenAndSaleAcceptsFirst) {
    EXPECT_EQ(record().cancel(), RecordOutcome::Close) << "nothing open: the window closes";

    auto keep = record(false);
    keep.startNew();
    EXPECT_EQ(keep.cancel(), RecordOutcome::Stay);
    EXPECT_EQ(questions_.back(), "Desea Cancelar el Proceso  ");
    EXPECT_TRUE(keep.rowOpen());

    // Another rules object closes the row that keep left open, because the open row belongs to the
    // shared data set. The outcome asks for a restart although nothing was recorded.
    EXPECT_EQ(record(true).cancel(), RecordOutcome::RestartRequired);
    EXPECT_EQ(companies().recordCount(), 0);

    auto leaving = record();
    leaving.startNew();
    // leave() on an open row runs the checks of accept(). With nothing filled in, the missing name
    // is reported before the missing RUT.
    EXPECT_EQ(userErrorOf([&] { leaving.leave(); }), "Ingrese Nombre de la Empresa ");
    companies().field("Rut").setAsString("12345678-5");
    companies().field("Empresa").setAsString("AL SALIR");
    EXPECT_EQ(leaving.leave(), RecordOutcome::RestartRequired);
    EXPECT_EQ(companies().recordCount(), 1);
    EXPECT_EQ(record().leave(), RecordOutcome::Close);
}

} // namespace
} // namespace tesela::store::testing
