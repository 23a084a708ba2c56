/*
 * Packs a test company into a ZIP, changes the company, restores the archive and compares dumps of
 * its tables. Good archives come from writeArchive through pack(); the ones that must be refused
 * are built entry by entry with makeZip or by altering bytes. A refused restore must raise a user
 * error and leave the tables as they were just before it, which the tests check by calling state()
 * on both sides of unpack().
 */
#include "maintenance/archive_backup.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "tests/maintenance/restore_support.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <zip.h>

namespace tesela::maintenance {
namespace {

namespace fs = std::filesystem;
using store::testing::credit;
using store::testing::debit;
using store::testing::TestBook;

struct Entry {
    std::string name;
    std::string content;
    bool stored = false;    // no compression
    std::uint32_t mode = 0; // unix mode, 0: none
};

// An archive written here entry by entry, for archives no backup of ours would write.
void makeZip(const fs::path& file, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* zip = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The ASSERT macros return from this function only: a failure here marks the test as failed,
    // but the caller goes on.
    ASSERT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        // The last argument, 0, leaves the buffer with its owner. libzip reads it as late as
        // zip_close, so the entries must outlive that call; they do, being the caller's.
        zip_source_t* source =
            zip_source_buffer(zip, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.name << zip_strerror(zip);
        if (entry.stored)
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        // The upper 16 bits of the external attributes hold the unix mode, so S_IFLNK | 0777,
        // which is 0xA1FF, is stored as 0xA1FF0000 and marks a symbolic link.
        if (entry.mode)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, entry.mode << 16);
    }
    ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

// Every path under a folder (logs of open databases aside), to see that nothing was written.
std::set<std::string> treeOf(const fs::path& folder) {
    // Relative paths with forward slashes, so two sets taken of the same folder compare directly.
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder).generic_string();
        if (!path.ends_with("-wal") && !path.ends_with("-shm"))
            paths.insert(path);
    }
    return paths;
}

class ArchiveTest : public store::testing::BookTest {
protected:
    db::Connection& company() {
        return book.session().database(store::databases::kContabilidad).connection();
    }
    // Dumps are keyed by table name, and a whole map is compared at once. A table not listed here
    // is not checked by the tests that compare states. presupuestos is listed although the archive
    // does not hold it, to show that a restore leaves it alone.
    std::map<std::string, std::vector<std::string>> state() {
        std::map<std::string, std::vector<std::string>> tables;
        for (const auto& [id, name] : std::vector<std::pair<store::TableId, std::string>>{
                 {store::TableId::bitacora, "bitacora"},
                 {store::TableId::Itemgasto, "Itemgasto"},
                 {store::TableId::TabAuxiliares, "TabAuxiliares"},
                 {store::TableId::tabClientes, "tabClientes"},
                 {store::TableId::presupuestos, "presupuestos"}})
            tables[name] = testing::tableDump(company(), name);
        for (const char* name : {"ctas2024", "comc2024", "comd2024", "cenc2024"})
            tables[name] = testing::tableDump(company(), name);
        return tables;
    }
    ArchiveResult pack(bool stock = false) {
        return writeArchive(book.session(),
                            {book.companiesRoot(), book.companyFolder(), "20240315", stock, true});
    }
    RestoreReport unpack(const fs::path& archive, bool stock = false) {
        // The first two hooks close the company and reopen its tables; the other two are left
        // empty.
        return restoreArchive(book.session(),
                              {book.companiesRoot(),
                               book.companyFolder(),
                               archive,
                               stock,
                               book.maintenance().settings(),
                               {}},
                              {[this] { bd.closeCompany(); },
                               [this] { store::reopenCompanyTables(bd, book.maintenance()); },
                               {},
                               {}});
    }
    // Adds, deletes and inserts rows after the archive is made, so a restore that skipped one of
    // these tables would show in the comparison.
    void change() {
        (void)book.postVoucher(
            {.folio = 7, .lines = {debit("1.01.001", 700), credit("4.01.001", 700)}});
        company().execute("DELETE FROM Itemgasto");
        company().execute("INSERT INTO tabClientes (Rut, Nombre) VALUES ('1-9', 'NUEVO')");
        company().execute("INSERT INTO presupuestos (Cuenta) VALUES ('1.01.001')");
    }
};

TEST_F(ArchiveTest, AnArchiveMadeHereRestoresEveryTableExactly) {
    (void)book.postVoucher(
        {.folio = 1, .lines = {debit("1.01.001", 1234.5), credit("4.01.001", 1234.5)}});
    const auto saved = state();
    const ArchiveResult archive = pack();
    EXPECT_EQ(archive.archive.filename(), "20240315.zip");
    // Lines carry the archive's own table names, here itemgast for the table Itemgasto.
    const auto items =
        std::find_if(archive.lines.begin(), archive.lines.end(),
                     [](const ArchiveLine& line) { return line.table == "itemgast"; });
    ASSERT_NE(items, archive.lines.end());
    EXPECT_EQ(items->rows, 1);
    const auto chart =
        std::find_if(archive.lines.begin(), archive.lines.end(),
                     [](const ArchiveLine& line) { return line.table == "ctas2024"; });
    ASSERT_NE(chart, archive.lines.end());
    EXPECT_EQ(chart->year, 2024);
    change();
    const auto changed = state();

    unpack(archive.archive);
    auto restored = state();
    // Tables the archive does not hold stay as they are.
    EXPECT_EQ(restored["presupuestos"], changed.at("presupuestos"));
    // presupuestos was checked on its own above and still has the row from change(). Putting the
    // saved dump in its place lets the next line compare all the other tables in one step.
    restored["presupuestos"] = saved.at("presupuestos");
    EXPECT_EQ(restored, saved);
    EXPECT_TRUE(store::testing::bookInvariantsHold(book));
    // Holds only if the tables were opened again after the restore.
    EXPECT_TRUE(bd.Cuentas().active());
    EXPECT_EQ(treeOf(book.companiesRoot()).count("respaldo/EMP1/20240315.zip"), 1u);
}

TEST_F(ArchiveTest, StockModeLeavesCustomersAndDocumentsOutAndAlone) {
    const ArchiveResult archive = pack(true);
    for (const ArchiveLine& line : archive.lines)
        EXPECT_TRUE(line.table != "clientes" && line.table != "FacVenta") << line.table;
    change();
    unpack(archive.archive, true);
    // The one customer is the NUEVO row from change(), which a stock restore must not remove. The
    // one Itemgasto row was deleted by change() and has come back from the archive.
    EXPECT_EQ(std::get<std::int64_t>(company().scalar("SELECT count(*) FROM tabClientes")), 1);
    EXPECT_EQ(std::get<std::int64_t>(company().scalar("SELECT count(*) FROM Itemgasto")), 1);
}

TEST_F(ArchiveTest, BackupNamesArePlainFileNames) {
    // Backslashes and drive prefixes are refused on every platform, also where they are ordinary
    // characters in a file name. The message repeats the name as given, even when it is empty.
    for (const char* name : {"a/b", "a\\b", "..", "../20240315", "", "c:respaldo"})
        EXPECT_EQ(store::testing::userErrorOf([&] {
                      writeArchive(book.session(),
                                   {book.companiesRoot(), book.companyFolder(), name, false, true});
                  }),
                  std::string("Nombre de respaldo inválido: ") + name);
    // An extension already there is recognised in capitals too, so the result is copia.ZIP and not
    // copia.ZIP.zip.
    EXPECT_EQ(archivePathOf("/r", "copia.ZIP"), fs::path("/r/copia.ZIP"));
}

TEST_F(ArchiveTest, HostileArchivesChangeNothingAndWriteNothing) {
    const ArchiveResult good = pack();
    test_support::TempFolder scratch;
    // The bytes of a real database go into the cases with a bad name, so the name is the only
    // reason left to refuse them.
    unpackArchive(good.archive, scratch.path());
    const std::string db = test_support::readFile(scratch / "tesela.db");
    // 20 MiB of zeros, which deflate shrinks by about a thousand to one, to roughly 20 KB.
    const std::string zeros(std::size_t{20} << 20, '\0');
    std::vector<Entry> many;
    for (int i = 0; i < 100000; ++i)
        many.push_back({"f" + std::to_string(i), "", true});

    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"parent",
         [&](auto& f) {
             makeZip(f, {{"../tesela.db", db}});
         },
         "no es un nombre simple"},
        {"backslash parent",
         [&](auto& f) {
             makeZip(f, {{"..\\tesela.db", db}});
         },
         "no es un nombre simple"},
        {"absolute",
         [&](auto& f) {
             makeZip(f, {{"/tmp/tesela.db", db}});
         },
         "no es un nombre simple"},
        {"drive",
         [&](auto& f) {
             makeZip(f, {{"C:tesela.db", db}});
         },
         "no es un nombre simple"},
        {"folder",
         [&](auto& f) {
             makeZip(f, {{"sub/tesela.db", db}});
         },
         "no es un nombre simple"},
        {"link",
         [&](auto& f) {
             makeZip(f, {{"tesela.db", "/etc/passwd", true, S_IFLNK | 0777}});
         },
         "no es un archivo"},
        {"duplicate",
         [&](auto& f) {
             // The two names differ only in case. The second is refused with the same text as a
             // name no backup holds.
             makeZip(f, {{"tesela.db", db}, {"TESELA.DB", db}});
         },
         "no pertenece a un respaldo"},
        {"many entries", [&](auto& f) { makeZip(f, many); }, "tiene demasiadas entradas"},
        {"bomb",
         [&](auto& f) {
             makeZip(f, {{"tesela.db", zeros}});
         },
         "tasa de compresión sospechosa"},
        {"bad crc",
         [&](auto& f) {
             // Stored without compression, so the run of letters can be found as it is in the
             // file. Changing one of them keeps every size and offset valid and leaves only the
             // checksum wrong.
             makeZip(f, {{"tesela.db", std::string(4000, 'A'), true}});
             std::string bytes = test_support::readFile(f);
             bytes[bytes.find("AAAAAAAA") + 100] = 'B';
             test_support::writeFile(f, bytes);
         },
         "CRC"},
        {"truncated",
         [&](auto& f) {
             // A ZIP keeps its directory at the end, so the first half alone cannot be opened.
             const std::string bytes = test_support::readFile(good.archive);
             test_support::writeFile(f, bytes.substr(0, bytes.size() / 2));
         },
         "no es un archivo ZIP legible"},
        {"not a zip", [&](auto& f) { test_support::writeFile(f, "hola, no soy un zip"); },
         "no es un archivo ZIP legible"},
        {"unknown name",
         [&](auto& f) {
             makeZip(f, {{"tesela.db", db}, {"leeme.txt", "x"}});
         },
         "no pertenece a un respaldo"},
        {"no database",
         [&](auto& f) {
             // This name is accepted, so the refusal comes from the absence of tesela.db.
             makeZip(f, {{"empresa.ini", "[x]"}});
         },
         "no contiene la base de datos"},
    };
    // Taken once for all the cases, so a change left by one of them also fails those after it.
    const auto before = state();
    const fs::path hostile = scratch / "hostil.zip";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(hostile);
        // Taken anew in each case; the archive itself lies in scratch, outside the companies root,
        // and does not affect it.
        const auto tree = treeOf(book.companiesRoot());
        const std::string message = store::testing::userErrorOf([&] { unpack(hostile); });
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(message.rfind("Respaldo dañado o no válido: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(treeOf(book.companiesRoot()), tree);
        EXPECT_EQ(state(), before);
    }
}

TEST_F(ArchiveTest, ATableThatFailsRefusesTheWholeRestoreWithItsMessage) {
    test_support::TempFolder scratch;
    unpackArchive(pack().archive, scratch.path());
    {
        db::Connection staged(scratch.path());
        // The archive will be well formed and hold a real database; only this date is bad, so the
        // failure comes while the tables are imported and not in the checks on the ZIP.
        staged.execute("INSERT INTO bitacora (Fecha, Glosa) VALUES ('no es fecha', 'x')");
        // Leaving WAL mode moves the logged rows into tesela.db. Together with closing the
        // connection at the end of this block, it makes the single file read below contain the new
        // row.
        staged.execute("PRAGMA journal_mode=DELETE");
    }
    makeZip(scratch / "malo.zip", {{"tesela.db", test_support::readFile(scratch / "tesela.db")}});
    change();
    const auto before = state();
    EXPECT_EQ(store::testing::userErrorOf([&] { unpack(scratch / "malo.zip"); }),
              "Problemas al importar Bitacora");
    // The state must equal the changed one, not the archived one: no table may keep restored rows
    // when another fails.
    EXPECT_EQ(state(), before);
}

} // namespace
} // namespace tesela::maintenance
