// "Definición Impresión Factura" offscreen on the test book: the layout typed into both grids,
// the item rows and the font stored by "Almacena Datos" and "Almacena Item" and read back by a
// new window; a cell that is not a position refused with nothing written; the menu entry.
#include "common/access/current_user.h"
#include "common/config/ini_file.h"
#include "common/config/program_state.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "forms/menu_context.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/empresa_ini.h"
#include "taxdocs/invoice_layout.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformdeffacturas.h"
#include "tests/support/book_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <memory>

namespace tesela::taxdocs {
namespace {

// TESELA_SCREENSHOTS=<folder> keeps a picture of the window for a look by eye.
void keepScreenshot(QWidget& window) {
    const QString folder = qEnvironmentVariable("TESELA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Lets pending layout and paint events run, so the picture shows the finished window.
    QApplication::processEvents();
    window.grab().save(folder + "/tformdeffacturas.png");
}

// Runs the layout window on a test book and gathers in one list both the message boxes and the
// errors that reach the handler. A test can therefore compare that list to know everything the
// user was told. Layouts are read back with stored(), from the company folder and not from the
// window.
class DeffacturasTest : public store::testing::BookTest {
protected:
    DeffacturasTest()
        : boxes_([this](const ui::MessageRequest& request) {
              messages.push_back(request.text.toStdString());
              return ui::MessageAnswer::Ok;
          }) {
        // Rethrowing is the way to get at the text inside an exception_ptr. The handler captures
        // this fixture.
        ui::setErrorHandler([this](QWidget*, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                messages.push_back(failure.what());
            }
        });
    }
    // The handler outlives a single test unless it is cleared, and would then point to a fixture
    // already destroyed.
    ~DeffacturasTest() override { ui::setErrorHandler(nullptr); }

    // Opens a window as a user finds it. The font dialog is replaced by one that picks Courier New
    // 10 and checks that Arial was current, so the font button should be used just while no other
    // font is stored.
    std::unique_ptr<Tformdeffacturas> open() {
        auto window = std::make_unique<Tformdeffacturas>(book.state());
        window->setFontChooser([](const QFont& current, QWidget*) -> std::optional<QFont> {
            EXPECT_EQ(current.family(), "Arial") << "no font stored yet";
            return QFont("Courier New", 10);
        });
        // The layout is read when the window is shown, so the grids are not ready for typing
        // before this.
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Finds a field by the name in column 0, so tests don't depend on the order of rows. An
    // unknown name marks the test as failed but returns row 0, because a fatal assertion can't be
    // used in a function that returns a value.
    static int rowOf(const QTableWidget& grid, const QString& field) {
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.item(row, 0)->text() == field)
                return row;
        ADD_FAILURE() << field.toStdString() << " is not in " << grid.objectName().toStdString();
        return 0;
    }
    static void type(QTableWidget& grid, const QString& field, int column, const QString& text) {
        grid.item(rowOf(grid, field), column)->setText(text);
    }
    static QString cell(const QTableWidget& grid, const QString& field, int column) {
        return grid.item(rowOf(grid, field), column)->text();
    }

    InvoiceLayout stored() { return loadInvoiceLayout(book.companyFolder()); }
    // The field must be in the layout, since the search result is dereferenced unchecked.
    // Returning a copy lets the caller pass a layout that is about to change.
    static HeaderPlacement header(const InvoiceLayout& layout, std::string_view field) {
        return *std::find_if(layout.header.begin(), layout.header.end(),
                             [&](const HeaderPlacement& p) { return p.field == field; });
    }
    static ItemPlacement item(const InvoiceLayout& layout, std::string_view field) {
        return *std::find_if(layout.items.begin(), layout.items.end(),
                             [&](const ItemPlacement& p) { return p.field == field; });
    }

    std::vector<std::string> messages;

private:
    ui::ScopedMessageHook boxes_;
};

// Types a layout, stores it with the two buttons one at a time, and opens a second window to see
// it again. Between the clicks it checks that the first button leaves the item settings alone.
TEST_F(DeffacturasTest, WhatIsStoredIsWhatANewWindowShows) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Definición Impresión Factura");
    EXPECT_EQ(window->gridcampos->horizontalHeaderItem(1)->text(), "Eje X");
    EXPECT_EQ(window->griditems->horizontalHeaderItem(0)->text(), "Nombre del Campo");
    EXPECT_EQ(cell(*window->gridcampos, "MontoEscrito", 1), "0");
    EXPECT_EQ(cell(*window->gridcampos, "RazonSocial", 2), "0");

    type(*window->gridcampos, "Rut", 1, "560");
    type(*window->gridcampos, "Rut", 2, "170");
    type(*window->gridcampos, "Nombre", 1, "90");
    type(*window->gridcampos, "Nombre", 2, "170");
    type(*window->gridcampos, "Nombre", 3, "30");
    // Blanks around a number are accepted: this is stored as 90.
    type(*window->gridcampos, "MontoEscrito", 1, " 90 ");
    type(*window->gridcampos, "MontoEscrito", 2, "880");
    type(*window->gridcampos, "Glosa", 1, ""); // an emptied cell stores 0
    type(*window->griditems, "PrecioUnitario", 1, "620");
    window->editfilaitem->setValue(280);
    window->editsalto->setValue(20);
    // The click runs the replaced font dialog, whose answer fills the name and the size.
    window->btonfont->click();
    EXPECT_EQ(window->editfont->text(), "Courier New");
    EXPECT_EQ(window->editfontsize->value(), 10);

    keepScreenshot(*window);
    // Stores the header positions and the font.
    window->btonalmacenadatos->click();
    InvoiceLayout layout = stored();
    EXPECT_EQ(header(layout, "Rut"), (HeaderPlacement{"Rut", 560, 170, 0}));
    EXPECT_EQ(header(layout, "Nombre"), (HeaderPlacement{"Nombre", 90, 170, 30}));
    EXPECT_EQ(header(layout, "MontoEscrito"), (HeaderPlacement{"MontoEscrito", 90, 880, 0}));
    EXPECT_EQ(layout.fontName, "Courier New");
    EXPECT_EQ(layout.fontSize, 10);
    // The row and the price column were typed but are still 0 in the file.
    EXPECT_EQ(layout.firstItemRow, 0) << "the item keys wait for \"Almacena Item\"";
    EXPECT_EQ(item(layout, "PrecioUnitario").x, 0);

    window->btonalmacenaitem->click();
    layout = stored();
    EXPECT_EQ(item(layout, "PrecioUnitario"), (ItemPlacement{"PrecioUnitario", 620}));
    EXPECT_EQ(layout.firstItemRow, 280);
    EXPECT_EQ(layout.itemStep, 20);
    // Neither button told the user anything, and no error reached the handler.
    EXPECT_EQ(messages, std::vector<std::string>{});
    const auto ini = common::IniFile::load(store::empresaIniOf(book.companyFolder()));
    // In the file each value has its own key: the prefix L- marks a header length and I- the X of
    // an item.
    EXPECT_EQ(ini.readString("Factura", "L-Nombre", ""), "30");
    EXPECT_EQ(ini.readString("Factura", "I-PrecioUnitario", ""), "620");

    // The first window is destroyed before the second opens, so the values shown next can have
    // come only from the file.
    window.reset();
    auto again = open();
    EXPECT_EQ(cell(*again->gridcampos, "Nombre", 3), "30");
    EXPECT_EQ(cell(*again->gridcampos, "MontoEscrito", 2), "880");
    EXPECT_EQ(cell(*again->griditems, "PrecioUnitario", 1), "620");
    EXPECT_EQ(again->editfilaitem->value(), 280);
    EXPECT_EQ(again->editsalto->value(), 20);
    EXPECT_EQ(again->editfont->text(), "Courier New");
}

// Puts one bad value at a time into a grid and presses both buttons. The message must name the
// axis or length, the field and the allowed range, and the file must stay without its section.
TEST_F(DeffacturasTest, ACellThatIsNotAPositionIsToldAndNothingIsWritten) {
    auto window = open();
    struct Case {
        QTableWidget* grid;
        QString field;
        int column;
        QString text;
        std::string message;
    };
    // The cases are letters O in place of zeros, a negative number, a length one above its limit
    // of 999, and a decimal. Lengths have a smaller limit than positions, which go up to 9999.
    const Case cases[] = {
        {window->gridcampos, "Total", 1, "7OO",
         "Eje X del campo Total debe ser un número entero entre 0 y 9999"},
        {window->gridcampos, "Fecha", 2, "-5",
         "Eje Y del campo Fecha debe ser un número entero entre 0 y 9999"},
        {window->gridcampos, "Glosa", 3, "1000",
         "Largo del campo Glosa debe ser un número entero entre 0 y 999"},
        {window->griditems, "Cantidad", 1, "12,5",
         "Eje X del campo Cantidad debe ser un número entero entre 0 y 9999"},
    };
    for (const Case& c : cases) {
        messages.clear();
        type(*c.grid, c.field, c.column, c.text);
        window->btonalmacenadatos->click();
        window->btonalmacenaitem->click();
        // The message comes twice because both buttons check both grids: a bad item cell also
        // stops the header from being stored, and the other way round.
        EXPECT_EQ(messages, (std::vector<std::string>{c.message, c.message}));
        // The file may exist for other settings, so it is enough that it has no Factura section.
        EXPECT_FALSE(std::filesystem::exists(store::empresaIniOf(book.companyFolder())) &&
                     common::IniFile::load(store::empresaIniOf(book.companyFolder()))
                         .sectionExists("Factura"));
        // Puts a valid value back, so the next case fails on its own cell and not on this one.
        type(*c.grid, c.field, c.column, "0");
    }
}

// Empties the company folder while the window is open. The grids show zeros, and each button
// answers with a message instead of storing.
TEST_F(DeffacturasTest, WithoutACompanyNothingIsReadOrWritten) {
    const std::filesystem::path folder = book.state().company.folder;
    book.state().company.folder.clear();
    {
        auto window = open();
        EXPECT_EQ(cell(*window->gridcampos, "Rut", 1), "0");
        window->btonalmacenadatos->click();
        window->btonalmacenaitem->click();
    }
    // Restored once the window is gone, so that the book gets its real folder back before the
    // fixture is taken down.
    book.state().company.folder = folder;
    EXPECT_EQ(messages, (std::vector<std::string>{"No hay una empresa seleccionada",
                                                  "No hay una empresa seleccionada"}));
    // With an empty folder the name alone would be a relative path, and the file would land in the
    // working directory.
    EXPECT_FALSE(std::filesystem::exists("empresa.Ini"));
}

// Each showing reads the file again: the 999 typed but not stored is lost, and the 42 written
// meanwhile appears.
TEST_F(DeffacturasTest, OpenedAgainItShowsWhatTheFileHolds) {
    auto window = open();
    type(*window->gridcampos, "Rut", 1, "999"); // typed, not stored
    InvoiceLayout layout = stored();
    // Changes the layout just loaded from the file, so the other header values are written back as
    // they were.
    layout.header.at(2).x = 42; // Rut, changed by another window
    saveInvoiceHeaderLayout(book.companyFolder(), layout);
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(cell(*window->gridcampos, "Rut", 1), "42");
}

// Runs the menu action twice and expects one window, visible, which is deleted when its exit
// button is pressed.
TEST_F(DeffacturasTest, TheMenuEntryOpensOneWindow) {
    common::ListingServices listing(common::PrinterSettings{},
                                    [](const common::PrinterSettings&) {});
    forms::KeptWindows kept;
    store::CompanyParameters parameters;
    const common::CurrentUser login("ANA", "CONTADOR", "1111", {});
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal = [](QDialog&) { return 0; },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    const forms::MenuAction open = actions.find(common::MenuCommand::InvoiceLayout);
    ASSERT_TRUE(open);
    // Destroyed before the context and the kept windows declared above, taking any child window
    // with it.
    QWidget main;
    open(&main);
    open(&main);
    const auto windows = main.findChildren<Tformdeffacturas*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
    EXPECT_EQ(windows.front()->windowTitle(), "Definición Impresión Factura");
    windows.front()->btonsale->click();
    // Objects released with deleteLater() wait for an event loop, and none runs here. Sending the
    // deferred deletions by hand makes the window really disappear before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.findChildren<Tformdeffacturas*>().isEmpty()) << "released when closed";
}

} // namespace
} // namespace tesela::taxdocs
