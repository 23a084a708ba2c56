// The company data and company selection windows offscreen, over a real register on disk.
#include "platform/db/folder_storage.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/windows/company_record_window.h"
#include "store/windows/company_selection_window.h"
#include "tests/store/selection/selection_fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tesela::store::testing {
namespace {

namespace fs = std::filesystem;

// Turns what the windows tell the user into lists a test can compare: message boxes add their text
// to shown_ and get answer_ back, and exceptions that reach the error handler add theirs to
// errors_. No box waits for a click, and neither list is emptied during a test, so expectations
// count from its start.
class CompanyWindows : public SelectionTest {
protected:
    CompanyWindows()
        : messages_([this](const ui::MessageRequest& request) {
              shown_ << request.text;
              // Read at the moment of the question, so a test can change answer_ between two
              // clicks on the same window.
              return answer_;
          }) {
        ui::setErrorHandler([this](QWidget*, std::exception_ptr error) {
            try {
                // An exception_ptr gives no access to its exception; rethrowing it is the way to
                // reach the text.
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors_ << QString::fromUtf8(e.what());
            }
        });
    }
    // The handler holds this and is not tied to the fixture's lifetime, so it has to be taken out
    // before the fixture is gone.
    ~CompanyWindows() override { ui::setErrorHandler(nullptr); }

    // Types into a bound edit and leaves it, as a user tabbing on would.
    static void typeAndLeave(ui::DBEdit* edit, const QString& text) {
        // With the old text selected, typing replaces it; otherwise the second RUT typed in the
        // first test would be mixed with the first.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // The RUT check hangs on leaving the field, which key clicks alone do not bring about.
        // sendEvent delivers at once, so a local event will do, and processEvents then runs
        // whatever was queued before the test looks.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        QApplication::processEvents();
    }

    // Built before answer_ and shown_, which its callback uses; this works because the callback
    // only runs when a window asks something, with the fixture complete.
    ui::ScopedMessageHook messages_;
    ui::MessageAnswer answer_ = ui::MessageAnswer::Ok;
    QStringList shown_;
    QStringList errors_;
};

TEST_F(CompanyWindows, TheFirstCompanyIsRecordedAndTheProgramAsksToBeStartedAgain) {
    Tformempresas window(*bd_, creationSettings());
    QStringList ends;
    window.setProgramEnd([&](const QString& message) { ends << message; });
    // Has to come before show(): showing the window brings up the message for the first
    // installation and opens the new row.
    window.setFirstRecording(true);
    EXPECT_EQ(window.windowTitle(), "Datos Empresa");
    EXPECT_EQ(window.ingresaButton()->toolTip(), "Pide los datos de una nueva Empresa");

    window.show();
    QApplication::processEvents();
    EXPECT_EQ(shown_, QStringList{QString::fromUtf8(
                          "Primera instalación del sistema\n\nIngrese Datos de la Empresa ")});
    EXPECT_EQ(companies().state(), db::DataSetState::Insert);
    // While a row is open only Acepta and Cancela can be used. The folder button is hidden too, as
    // the new company already has EMP1 in Alias.
    EXPECT_FALSE(window.ingresaButton()->isEnabled());
    EXPECT_FALSE(window.eliminaButton()->isEnabled());
    EXPECT_TRUE(window.aceptaButton()->isEnabled());
    EXPECT_TRUE(window.cancelaButton()->isEnabled());
    EXPECT_TRUE(window.folderButton()->isHidden());
    EXPECT_EQ(window.edit("Alias")->text().toStdString(), (companiesRoot_ / "EMP1").string());

    // The check digit of 12345678 is 5, so -9 is refused and the user can type over it in the same
    // field.
    typeAndLeave(window.edit("Rut"), "12.345.678-9");
    EXPECT_EQ(errors_, QStringList{" RUT INVALIDO "});
    typeAndLeave(window.edit("Rut"), "12345678-5");
    EXPECT_EQ(companies().field("Rut").asString(), "12.345.678-5");
    EXPECT_EQ(window.edit("Rut")->text(), "12.345.678-5");
    typeAndLeave(window.edit("Empresa"), "LOS ANDES");
    typeAndLeave(window.edit("Nombre"), "COMERCIAL LOS ANDES LIMITADA");

    window.aceptaButton()->click();
    // Still the single entry of the wrong RUT typed above; a second one would mean that accepting
    // failed, and its text is printed.
    EXPECT_EQ(errors_.size(), 1) << errors_.join(" | ").toStdString();
    EXPECT_EQ(ends, QStringList{QString::fromUtf8("Corra aplicación nuevamente")});
    EXPECT_TRUE(window.programEndRequested());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(db::folderHasStorage(companiesRoot_ / "EMP1"));
    EXPECT_EQ(companies().recordCount(), 1);
    EXPECT_EQ(companies().field("Nombre").asString(), "COMERCIAL LOS ANDES LIMITADA");
}

TEST_F(CompanyWindows, DeletingShowsTheSelectionAndCancellingItEndsTheProgram) {
    const auto folder = recordCompany("12345678-5", "PRIMERA");
    recordCompany("11111111-1", "SEGUNDA");
    Tformempresas window(*bd_, creationSettings());
    window.setActingUser(supervisor());
    QStringList ends;
    int selections = 0;
    window.setProgramEnd([&](const QString& message) { ends << message; });
    // Stands in for the selection window; false means the user cancelled it, which must end the
    // program, as no company is in use after the delete.
    window.setChooseCompany([&] {
        ++selections;
        return false;
    });
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(shown_.isEmpty());
    EXPECT_TRUE(window.eliminaButton()->isEnabled());
    EXPECT_FALSE(window.aceptaButton()->isEnabled());

    // The first click is answered with Cancel and must change nothing; the same button is then
    // clicked again with Ok.
    answer_ = ui::MessageAnswer::Cancel;
    window.eliminaButton()->click();
    EXPECT_EQ(companies().recordCount(), 2);
    EXPECT_TRUE(window.isVisible());

    answer_ = ui::MessageAnswer::Ok;
    window.eliminaButton()->click();
    EXPECT_EQ(companies().recordCount(), 1);
    EXPECT_EQ(selections, 1);
    // One entry with an empty text: the end was requested once and without a message. An empty
    // list would mean it was not requested at all.
    EXPECT_EQ(ends, QStringList{QString()});
    EXPECT_TRUE(db::folderHasStorage(folder)) << "the folder and its tables stay";
}

// From "Datos de la Empresa": the buttons follow the rights, and the actions refuse by
// themselves when reached anyway (a shortcut, a button enabled earlier).
TEST_F(CompanyWindows, IngresaAndEliminaFollowTheRightsOfTheUserActing) {
    recordCompany("12345678-5", "PRIMERA");
    Tformempresas window(*bd_, creationSettings());
    window.setActingUser(userOf("DIGITADOR", "1111"));
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(window.ingresaButton()->isEnabled());
    EXPECT_FALSE(window.eliminaButton()->isEnabled());
    // Called directly, because click() on a disabled button does nothing in Qt and could not show
    // that the action itself refuses.
    window.ingresa();
    window.elimina();
    EXPECT_EQ(errors_,
              (QStringList{"No tiene permiso para ingresar", "No tiene permiso para eliminar"}));
    EXPECT_TRUE(shown_.isEmpty()) << "nothing asked";
    EXPECT_EQ(companies().state(), db::DataSetState::Browse);
    EXPECT_EQ(companies().recordCount(), 1);

    // The window is already visible here: a change of user must update both buttons at once,
    // without showing it again.
    window.setActingUser(userOf("CONTADOR", "0010"));
    EXPECT_TRUE(window.ingresaButton()->isEnabled());
    EXPECT_FALSE(window.eliminaButton()->isEnabled());
    window.setActingUser(supervisor());
    EXPECT_TRUE(window.ingresaButton()->isEnabled());
    EXPECT_TRUE(window.eliminaButton()->isEnabled());
}

TEST_F(CompanyWindows, TheFolderChooserPutsTheFolderIntoAliasOfTheRow) {
    recordCompany("12345678-5", "PRIMERA");
    fs::create_directories(companiesRoot_ / "movida");
    Tformempresas window(*bd_, creationSettings());
    // Replaces the folder dialog, which would wait for a user, and returns the full path as the
    // choice.
    window.setFolderChooser([&](QWidget*, const QString&) {
        return QString::fromStdString((companiesRoot_ / "movida").string());
    });
    window.show();
    QApplication::processEvents();
    window.folderButton()->click();
    // Choosing a folder moves the row from Browse to Edit but does not post it, so Acepta becomes
    // available and Ingresa is blocked until the row is closed.
    EXPECT_EQ(companies().state(), db::DataSetState::Edit);
    EXPECT_EQ(companies().field("Alias").asString(), (companiesRoot_ / "movida").string());
    EXPECT_TRUE(window.aceptaButton()->isEnabled());
    EXPECT_FALSE(window.ingresaButton()->isEnabled());
}

TEST_F(CompanyWindows, TheSelectionListsByNameFiltersAndOpensTheChosenCompany) {
    const auto andes = recordCompany("12345678-5", "COMERCIAL LOS ANDES");
    const auto sauce = recordCompany("11111111-1", "AGRICOLA EL SAUCE");
    state_.startupSucceeded = true;
    Tformselempresa window(*bd_, *opening_);
    EXPECT_EQ(window.windowTitle(), "Selecciona Empresa");
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.gauge()->isHidden());
    // ASSERT, since item() returns a null pointer for a row that is not there. The company
    // recorded last is listed first, which shows the order by name.
    ASSERT_EQ(window.companyList()->count(), 2);
    EXPECT_EQ(window.companyList()->item(0)->text(), "AGRICOLA EL SAUCE");
    EXPECT_EQ(window.companyList()->item(1)->text(), "COMERCIAL LOS ANDES");

    window.filterEdit()->setText("andes");
    // Enter in a QDialog normally presses the default button, so the filter has to keep the key to
    // itself for the window to stay open.
    QTest::keyClick(window.filterEdit(), Qt::Key_Return);
    EXPECT_TRUE(window.isVisible()) << "Enter in the filter only searches";
    ASSERT_EQ(window.companyList()->count(), 1);
    // The search in small letters leaves one company, and it is selected without a click: the
    // label already shows its folder.
    EXPECT_EQ(window.aliasLabel()->text().toStdString(), andes.string());

    hooks_->loginAccepted = false;
    window.acceptButton()->click();
    EXPECT_TRUE(window.isVisible()) << "a cancelled login offers the selection again";
    EXPECT_TRUE(window.gauge()->isHidden());
    // The log table must be closed again after the cancelled login, so that the next choice starts
    // with no company half open.
    EXPECT_FALSE(bd_->Bitacora().active());

    hooks_->loginAccepted = true;
    // An empty filter brings both companies back, so row 0 is AGRICOLA EL SAUCE again and not the
    // only match of the last search.
    window.filterEdit()->setText("");
    window.searchButton()->click();
    window.companyList()->setCurrentRow(0);
    EXPECT_EQ(window.aliasLabel()->text().toStdString(), sauce.string());
    window.acceptButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(state_.company.Nombre, "AGRICOLA EL SAUCE");
    EXPECT_TRUE(state_.startupSucceeded);
    EXPECT_TRUE(bd_->Cuentas().active());
}

TEST_F(CompanyWindows, TheSelectionFindsACompanyByTheShortNameItShows) {
    recordCompany("12345678-5", "INVERSIONES Y ASESORIAS PEREZ LIMITADA", "PEREZ");
    recordCompany("11111111-1", "AGRICOLA EL SAUCE", "SAUCE");
    Tformselempresa window(*bd_, *opening_);
    window.show();
    QApplication::processEvents();
    QTest::keyClicks(window.filterEdit(), "perez");
    QTest::keyClick(window.filterEdit(), Qt::Key_Return);
    ASSERT_EQ(window.companyList()->count(), 1);
    EXPECT_EQ(window.companyList()->item(0)->text(), "PEREZ");
    // The list shows the short name, but the company is identified by its RUT, in the stored form
    // with dots.
    EXPECT_EQ(window.chosenRut(), "12.345.678-5");
    // This word occurs only in the legal name, as the short one is SAUCE; perez occurs in both
    // names of the other company.
    window.filterEdit()->setText("agricola");
    window.searchButton()->click();
    ASSERT_EQ(window.companyList()->count(), 1);
    EXPECT_EQ(window.companyList()->item(0)->text(), "SAUCE") << "the legal name still finds it";
}

TEST_F(CompanyWindows, CancellingTheSelectionStopsOnlyAProgramWithoutACompany) {
    recordCompany("12345678-5", "COMERCIAL LOS ANDES");
    recordCompany("11111111-1", "AGRICOLA EL SAUCE");
    // Puts the register on a known row; the check after cancelling needs it to tell whether the
    // selection moved it.
    companies().locate("Rut", {db::Value{std::string("12.345.678-5")}});
    Tformselempresa window(*bd_, *opening_);
    window.show();
    QApplication::processEvents();
    // Row 0 is AGRICOLA EL SAUCE, not the row the register is on. After cancelling, the register
    // must be on 12.345.678-5 again, whatever was marked in the list.
    window.companyList()->setCurrentRow(0);
    window.cancelButton()->click();
    EXPECT_FALSE(state_.startupSucceeded);
    EXPECT_EQ(companies().field("Rut").asString(), "12.345.678-5");

    state_.startupSucceeded = true;
    // Opens a company without the window, so that the same cancel now meets a program with a
    // company in use. ASSERT, because without an open company the last expectation would have no
    // meaning.
    ASSERT_EQ(opening_->selectCompany("11.111.111-1"), OpeningResult::Opened);
    window.show();
    QApplication::processEvents();
    window.cancelButton()->click();
    EXPECT_TRUE(state_.startupSucceeded) << "the open company goes on";
}

} // namespace
} // namespace tesela::store::testing
