// The repair buttons of the table maintenance, the repair window and the backup window,
// offscreen on a real book with every message box answered by the test.
#include "common/printing/line_printer.h"
#include "platform/db/dialect.h"
#include "maintenance/archive_listing.h"
#include "maintenance/database_file_backup.h"
#include "maintenance/windows/repair_buttons.h"
#include "maintenance/windows/tformemail.h"
#include "maintenance/windows/tformimportar.h"
#include "maintenance/windows/tformreparar.h"
#include "maintenance/windows/tformrespalda.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/report/job_sink.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report_printer.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_catalog.h"
#include "store/windows/table_maintenance_window.h"
#include "tests/support/book_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace tesela::maintenance {
namespace {

using store::TableId;
using ui::MessageAnswer;
using ui::MessageRequest;

class MaintenanceWindows : public ::testing::Test {
protected:
    // The hook answers each message box with whatever answer holds at that moment, so a test can
    // set it again between two clicks. The boxes are kept in order in messages.
    MaintenanceWindows()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}),
          hook([this](const MessageRequest& request) {
              messages.push_back(request.text);
              return answer;
          }) {
        window =
            std::make_unique<store::Tformcreabase>(book.bd(), book.maintenance(), printer, true);
        // This function takes the place of showing the repair dialog to a user. It notes the
        // table, runs the verification itself and notes the resulting message, so a click on
        // Repara comes back without anyone having to close a window.
        buttons = new RepairButtons(*window, [this](QDialog& dialog) {
            if (auto* repair = qobject_cast<Tformreparar*>(&dialog)) {
                shownTables.push_back(repair->tableLocation()->text().toStdString());
                repair->verifica();
                verified.push_back(repair->message()->text().toStdString());
            }
            return 0;
        });
        window->show();
    }
    db::Connection& company() {
        return book.session().database(store::databases::kContabilidad).connection();
    }
    // Asks the database itself whether the table exists, so a test does not depend on what a
    // window reports.
    bool stored(const std::string& table) {
        return db::storedTableExists(company(), table);
    }
    // Gives a null QString when no box has appeared, so a missing message shows up as a failed
    // comparison and not as a read from an empty vector.
    QString lastMessage() const { return messages.empty() ? QString() : messages.back(); }

    // Members are built in this order and destroyed in reverse. The engine is built from sink, the
    // printer from engine and progress, and the hook uses messages and answer, so each comes after
    // what it needs; the window, which works on the book and the printer, goes before all of them.
    store::testing::TestBook book;
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
    std::vector<QString> messages;
    MessageAnswer answer = MessageAnswer::Ok;
    ui::ScopedMessageHook hook;
    std::unique_ptr<store::Tformcreabase> window;
    RepairButtons* buttons = nullptr;
    std::vector<std::string> shownTables, verified;
};

TEST_F(MaintenanceWindows, TheRepairButtonsSitInTheMaintenanceWindow) {
    QStringList captions;
    for (QPushButton* button : {buttons->reparaButton(), buttons->reparaTodoButton(),
                                buttons->reconstruyeButton(), buttons->recuperaButton()}) {
        captions << button->text();
        // window() gives the top-level window that holds a widget, so this fails if a button was
        // created loose and not placed inside the maintenance window.
        EXPECT_EQ(button->window(), window.get());
    }
    EXPECT_EQ(captions, (QStringList{"Repara", "REPARA TODO", "Reconstruye", "RECUPERA "}));
}

TEST_F(MaintenanceWindows, OnlyASupervisorRepairs) {
    window->setSupervisor(false);
    for (QPushButton* button : {buttons->reparaButton(), buttons->reparaTodoButton(),
                                buttons->reconstruyeButton(), buttons->recuperaButton()}) {
        // Clearing the list makes each button raise the refusal itself; otherwise the message left
        // by the first button would satisfy the test for the others.
        messages.clear();
        button->click();
        EXPECT_EQ(lastMessage(), RepairButtons::kOnlySupervisorRepairs)
            << button->text().toStdString();
    }
    // A repair leaves a table named with _Backup behind, so its absence shows that no button went
    // on after the refusal.
    EXPECT_FALSE(stored("Itemgasto_Backup"));
}

TEST_F(MaintenanceWindows, RepairAllWritesEachTableAndEndsReady) {
    buttons->reparaTodoButton()->click();
    const QString memo = window->memo()->toPlainText();
    EXPECT_TRUE(memo.contains(" ITEM DE GASTOS \n   nivel 0: 1 registros copiados, 0 apartados"))
        << memo.toStdString();
    EXPECT_TRUE(memo.endsWith(" LISTO ")) << memo.toStdString();
    EXPECT_TRUE(stored("Itemgasto_Backup"));
    // The repair has to leave the book's tables open for the rest of the program once it has
    // finished.
    EXPECT_TRUE(book.bd().Cuentas().active());
    EXPECT_FALSE(sink.jobs.empty()) << "the control print runs";
}

TEST_F(MaintenanceWindows, RepairShowsEachTickedTableInTheRepairWindow) {
    window->setTicked({TableId::Itemgasto, TableId::ctas});
    buttons->reparaButton()->click();
    // Asserted, not just expected, because the lines below index both vectors. The order is that
    // of the tables in the window.
    ASSERT_EQ(shownTables.size(), 2u);
    // Only the end of the location is compared, which leaves out what comes before the table name.
    // The chart of accounts has one table per year, hence ctas2024 below.
    EXPECT_TRUE(shownTables[0].ends_with("Itemgasto")) << shownTables[0];
    EXPECT_TRUE(shownTables[1].ends_with("ctas2024")) << shownTables[1];
    EXPECT_EQ(verified[0], "Verificación Exitosa. Tabla no tiene errores.");
    EXPECT_TRUE(book.bd().Cuentas().active());
}

TEST_F(MaintenanceWindows, RebuildByCopyAsksFirst) {
    window->setTicked({TableId::Itemgasto});
    // The refusal has to come first: once a rebuild has been accepted the _Backup table exists,
    // and its absence would no longer prove anything.
    answer = MessageAnswer::Cancel;
    buttons->reconstruyeButton()->click();
    EXPECT_EQ(lastMessage(), " Archivos no serán reconstruidos ");
    EXPECT_FALSE(stored("Itemgasto_Backup"));
    answer = MessageAnswer::Ok;
    buttons->reconstruyeButton()->click();
    EXPECT_TRUE(stored("Itemgasto_Backup"));
    // The rebuild copies the table, and the single row it held must come through.
    EXPECT_EQ(book.bd().ItemGastos().recordCount(), 1);
}

TEST_F(MaintenanceWindows, BackupThenRestoreFromTheList) {
    Tformrespalda respalda(book.bd(), book.maintenance(), {});
    respalda.show();
    respalda.respaldaButton()->click();
    const QString log = respalda.log()->toPlainText();
    EXPECT_TRUE(log.contains("Itemgasto\n")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("LISTO"));
    ASSERT_EQ(respalda.fileList()->count(), 1);
    EXPECT_EQ(respalda.fileList()->item(0)->text(), "[2024-03-15 Marzo-15]");

    // Emptying the table after the backup makes the restore visible: the count stays 0 after a
    // refusal and returns to 1 after a real restore.
    company().execute("DELETE FROM Itemgasto");
    respalda.fileList()->setCurrentRow(0);
    answer = MessageAnswer::No;
    respalda.recuperaButton()->click();
    EXPECT_EQ(lastMessage(), "Respaldo no será recuperado ");
    EXPECT_EQ(book.rowCount("CONTABILIDAD", "Itemgasto"), 0);

    answer = MessageAnswer::Ok;
    // The backup is selected again, so the second attempt does not depend on the selection having
    // survived the refusal.
    respalda.fileList()->setCurrentRow(0);
    respalda.recuperaButton()->click();
    EXPECT_EQ(book.rowCount("CONTABILIDAD", "Itemgasto"), 1);
    EXPECT_TRUE(respalda.log()->toPlainText().endsWith("LISTO"));
    EXPECT_EQ(respalda.fileList()->count(), 2) << "the state before the restore is listed too";
}

TEST_F(MaintenanceWindows, ImportMarksRowsOfTheOtherCompanyAndBringsThem) {
    const auto other = book.companiesRoot() / "EMP2";
    std::filesystem::create_directories(other);
    // The second company starts as a copy of the first, so they share the customer FERRETERIA EL
    // PERNO, and the two customers added below exist only in the other one.
    backupDatabaseFile(book.companyFolder() / "tesela.db", other / "tesela.db");
    // The connection is a temporary that is gone at the end of this statement, so the import
    // window later opens a file that the test no longer holds.
    db::Connection(other).execute("INSERT INTO TabAuxiliares (Tipo, Rut, Nombre) VALUES "
                                  "('CLIENTES', '77.777.777-7', 'ALMACEN NUEVO'), "
                                  "('CLIENTES', '88.888.888-8', 'ZAPATERIA')");
    book.session()
        .database(store::databases::kEmpresas)
        .connection()
        .execute("INSERT INTO Empresas (Rut, Empresa, Alias) VALUES ('77.000.000-0', 'BETA', ?)",
                 {db::Value{other.string()}});

    Tformimportar importar(book.bd(), [] { return std::string("0.00.000"); });
    importar.show();
    ASSERT_EQ(importar.companyList()->itemText(1), "BETA;77.000.000-0");
    EXPECT_EQ(importar.yearSpinner()->value(), 2024);
    importar.companyList()->setCurrentIndex(1);
    // Connecting with the kind that is preset, the chart of accounts, which is brought over whole;
    // that is why the choice of a range is disabled.
    importar.conecta();
    EXPECT_FALSE(importar.rangeGroup()->isEnabled()) << "the whole chart is imported";

    importar.chooseKind(2); // Clientes
    // The kind has changed, so the window connects again to load the customers into the grid.
    importar.conecta();
    EXPECT_TRUE(importar.marksGroup()->isEnabled());
    ASSERT_EQ(importar.grid()->rowCount(), 3);
    EXPECT_EQ(importar.grid()->item(0, 2)->text(), "ALMACEN NUEVO");
    // The rows are sorted by name: ALMACEN, FERRETERIA, ZAPATERIA. Starting the range at row 1
    // drops the first, so row 0 of the shorter grid is FERRETERIA.
    importar.grid()->setCurrentCell(1, 0);
    importar.rangeStart();
    EXPECT_EQ(importar.rangeStartLabel()->text(), "FERRETERIA EL PERNO");
    ASSERT_EQ(importar.grid()->rowCount(), 2) << "from FERRETERIA EL PERNO on";
    importar.markAll(true);
    // Everything is marked and then row 0 is unmarked, which leaves only ZAPATERIA. The import
    // must therefore report one row added, and the table goes from two rows to three.
    importar.toggleRow(0);
    EXPECT_EQ(importar.marked(), (std::set<std::string>{"88.888.888-8"}));
    importar.importa();
    EXPECT_EQ(lastMessage(), "Importación terminada: 1 agregados, 0 actualizados");
    EXPECT_EQ(book.rowCount("CONTABILIDAD", "TabAuxiliares"), 3);
}

TEST_F(MaintenanceWindows, ArchiveWindowBacksUpCopiesAndRestores) {
    test_support::TempFolder floppy;
    // The second function hands back the temporary folder where a user would be asked to choose
    // one, so the copy runs without a dialog.
    Tformemail email(book.bd(), book.maintenance(), printer, {{}, [&floppy](QWidget*) {
                                                                  return floppy.path();
                                                              }});
    email.show();
    EXPECT_EQ(email.windowTitle(), "Exporta Información");
    // The name offered is the date of the test book, 15 March 2024, written as year, month and
    // day.
    EXPECT_EQ(email.backupName()->text(), "20240315");
    email.respalda();
    EXPECT_EQ(email.status()->text(), "Listo");
    ASSERT_EQ(email.backupArchives()->count(), 1);
    EXPECT_EQ(email.backupArchives()->item(0)->text(), "20240315.zip");
    EXPECT_EQ(email.resultGrid()->horizontalHeaderItem(0)->text(), "Archivo a Respaldar");
    EXPECT_EQ(book.auditTexts().back(), "Respalda Informacion    15/03/2024");

    email.backupArchives()->setCurrentRow(0);
    email.copiaFloppy();
    EXPECT_TRUE(std::filesystem::exists(floppy / "20240315.zip"));

    email.imprime();
    ASSERT_EQ(sink.jobs.size(), 1u);

    // The row is deleted after the backup, so the two steps that follow can be told apart:
    // unpacking shows the archive's contents and leaves the table empty, and only recupera brings
    // the row back.
    company().execute("DELETE FROM Itemgasto");
    email.restoreArchives()->setCurrentRow(0);
    email.descomprime();
    EXPECT_EQ(email.resultGrid()->horizontalHeaderItem(0)->text(), "Archivo a Recuperar");
    EXPECT_EQ(book.rowCount("CONTABILIDAD", "Itemgasto"), 0) << "unpacking changes nothing";
    email.recupera();
    EXPECT_EQ(book.rowCount("CONTABILIDAD", "Itemgasto"), 1);
    // rfind with position 0 looks for the text at the very start only, so this compares the
    // beginning of the audit text and leaves the rest open.
    EXPECT_EQ(book.auditTexts().back().rfind("Recupera Informacion desde  ", 0), 0u);
}

TEST_F(MaintenanceWindows, ArchiveWindowRefusesANameWithAFolder) {
    Tformemail email(book.bd(), book.maintenance(), printer, {});
    email.show();
    // The name would lead out of the backup folder. It has to be refused with a message that
    // repeats it, and no archive may be listed afterwards.
    email.backupName()->setText("../fuera");
    email.respalda();
    EXPECT_EQ(lastMessage(), "Nombre de respaldo inválido: ../fuera");
    EXPECT_EQ(email.backupArchives()->count(), 0);
}

TEST(ArchiveListing, TitlesAndPageMatchTheReference) {
    // The digits are turned round, 20240315 into 15/03/2024, and a .zip ending does not get into
    // the title. The second argument chooses between the wording for a backup and for a restore.
    EXPECT_EQ(archiveListingTitle("20240315", false), "Respaldo 15/03/2024");
    EXPECT_EQ(archiveListingTitle("20231201.zip", true), "Recupera Respaldo 01/12/2023");
    report::JobCollector sink;
    // Fixed character widths keep the layout of the page independent of the fonts installed on the
    // machine, which a comparison with a stored file needs.
    report::ReportPrinter engine(std::make_shared<report::FixedFontMetrics>(6.0), sink);
    common::SilentProgress progress;
    common::LinePrinter printer(engine, progress, common::PrinterSettings{});
    // Fixes the date and time of the print; with the real clock the page would differ from the
    // reference on each run.
    printer.setClock([] {
        return common::PrintStamp{*db::Date::make(2024, 3, 15), db::Time{10, 30, 0}};
    });
    printArchiveResult(printer, "Respaldo 15/03/2024",
                       {{"ctas2024", 2024, 17}, {"comc2024", 2024, 1250}, {"itemgast", 0, 3}});
    // Asserted because front() below needs a job to exist; the listing must also come out as a
    // single print job.
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_TRUE(test_support::matchesGoldenFile(
        sink.jobs.front(), std::filesystem::path(TESELA_MAINTENANCE_GOLDEN_DIR) / "archivo.txt"));
    // TESELA_SCREENSHOTS=<folder> keeps the page as a PDF, to look at.
    if (const char* folder = std::getenv("TESELA_SCREENSHOTS"))
        report::renderJobToPdf(sink.jobs.front(), std::filesystem::path(folder) / "archivo.pdf");
}

} // namespace
} // namespace tesela::maintenance
