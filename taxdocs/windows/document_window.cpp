/*
 * Builds the two-tab frame of a month's document window and the steps its derived windows share.
 * The constructor makes the empty pages, then the derived window fills them through layOutMenuPage
 * and addDocumentFooter, and showDocumentPage switches between them. Buttons and grid signals lead
 * to virtual methods, so the derived window decides what a click or a changed cell does. Showing
 * the window reads the month through showMonth, and closing it gives the month back through
 * releaseMonth unless a document may still change.
 */
#include "taxdocs/windows/document_window.h"

#include "common/access/user_types.h"
#include "common/config/program_state.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/file_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "taxdocs/document_checks.h"
#include "taxdocs/windows/centralize_month.h"
#include "taxdocs/windows/item_cell_lists.h"
#include "taxdocs/windows/window_failures.h"
#include "taxdocs/windows/window_texts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

// The database, parameters and printer are kept as references and must outlive the window; the
// user is the window's own copy. The menu tab is added first and the document tab second, since
// showDocumentPage addresses them as 0 and 1.
DocumentWindow::DocumentWindow(const QString& title, const QString& documentCaption, store::TBD& bd,
                               store::CompanyParameters& parameters, common::CurrentUser user,
                               common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), user_(std::move(user)),
      printer_(printer) {
    setWindowTitle(title);
    pagecontrol = new QTabWidget(this);
    menuPage_ = new QWidget(pagecontrol);
    pagecontrol->addTab(menuPage_, QStringLiteral("Menu"));
    documentPage_ = new QWidget(pagecontrol);
    pagecontrol->addTab(documentPage_, documentCaption);
    documentLayout_ = new QVBoxLayout(documentPage_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagecontrol);
}

DocumentWindow::~DocumentWindow() = default;

int DocumentWindow::runModal(QDialog& window) const {
    return runModal_ ? runModal_(window) : window.exec();
}

bool DocumentWindow::attempt(const std::function<void()>& action) {
    return runShowingFailures(this, action);
}

// The window is the context of the connection, so `action` may capture it: the connection ends
// when the window is destroyed.
QPushButton* DocumentWindow::menuButton(const QString& caption, std::function<void()> action) {
    auto* button = new QPushButton(caption, menuPage_);
    connect(button, &QPushButton::clicked, this, std::move(action));
    return button;
}

void DocumentWindow::layOutMenuPage(QHBoxLayout* first, std::initializer_list<QWidget*> second,
                                    QWidget* leave, QWidget* list) {
    auto* secondRow = new QHBoxLayout;
    for (QWidget* w : second)
        secondRow->addWidget(w);
    secondRow->addStretch();
    secondRow->addWidget(leave);
    // This gives the menu page its layout, so it is to be called once per window; a widget that
    // already has a layout does not take a second one.
    auto* layout = new QVBoxLayout(menuPage_);
    layout->addLayout(first);
    layout->addLayout(secondRow);
    layout->addWidget(list);
}

void DocumentWindow::enableByRights(QPushButton* ingresa, QPushButton* modifica,
                                    QPushButton* fromSheet, QPushButton* deleteMonth) const {
    ingresa->setEnabled(user_.canInsert());
    modifica->setEnabled(user_.canModify());
    fromSheet->setEnabled(user_.canInsert());
    // Needs the same two rights that requireMonthDeletion demands when the deletion runs.
    deleteMonth->setEnabled(user_.canDelete() && user_.allows(common::TypeRule::DeleteWholeMonth));
}

void DocumentWindow::addDocumentFooter(ItemGridLayout items) {
    // Qt's default tab order follows the creation of the widgets, so the grid is made right after
    // "&Detalles" although it is laid out below the buttons. Reordering these lines changes the
    // keyboard order.
    btondetalles = new QPushButton(QStringLiteral("&Detalles"), documentPage_);
    griditems = new ItemGrid(std::move(items), documentPage_);
    lblcentralizado = new QLabel(documentPage_);
    btonelimina = new QPushButton(QStringLiteral("&Elimina"), documentPage_);
    btonacepta = new QPushButton(QStringLiteral("&Acepta"), documentPage_);
    btoncancela = new QPushButton(QStringLiteral("&Cancela"), documentPage_);
    // The lambdas drop the `checked` flag of clicked. Connected directly, cancela and elimina
    // would receive it as `ask`, and its false would replace their default of true.
    connect(btondetalles, &QPushButton::clicked, this, [this] { detalles(); });
    connect(btonacepta, &QPushButton::clicked, this, [this] { acepta(); });
    connect(btoncancela, &QPushButton::clicked, this, [this] { cancela(); });
    connect(btonelimina, &QPushButton::clicked, this, [this] { elimina(); });
    connect(griditems, &QTableWidget::cellChanged, this,
            [this](int row, int column) { onItemChanged(row, column); });
    connect(griditems, &ItemGrid::pickAsked, this,
            [this](int row, int column) { pickForItem(row, column); });

    documentButtons_ = new QHBoxLayout;
    documentButtons_->addWidget(btondetalles);
    documentButtons_->addWidget(lblcentralizado);
    documentButtons_->addStretch();
    for (QPushButton* b : {btonelimina, btonacepta, btoncancela})
        documentButtons_->addWidget(b);
    documentLayout_->addLayout(documentButtons_);
    documentLayout_->addWidget(griditems);
}

void DocumentWindow::showDocumentPage(bool open) {
    // Only the tab shown stays enabled, so the user cannot switch pages by hand while a document
    // is open, nor reach the document page when none is.
    pagecontrol->setTabEnabled(0, !open);
    pagecontrol->setTabEnabled(1, open);
    pagecontrol->setCurrentIndex(open ? 1 : 0);
}

std::optional<std::string> DocumentWindow::chooseItemAccount() {
    return choosePostableAccount(bd_, this);
}

void DocumentWindow::pickForItem(int row, int column) {
    if (!griditems->editable())
        return;
    // Setting the item makes the grid emit cellChanged, so a picked value goes through
    // onItemChanged just as a typed one does. A pick that returns nothing leaves the cell
    // untouched.
    attempt([&] {
        const auto chosen = chooseForItemCell(bd_, this, *griditems, row, column,
                                              [this] { return chooseItemAccount(); });
        if (chosen)
            griditems->setItem(row, column, new QTableWidgetItem(*chosen));
    });
}

bool DocumentWindow::checkItemAccount(int row, int column) {
    const ItemGridLayout& columns = griditems->gridLayout();
    // The setItem calls below would emit cellChanged and enter the item rules again from within;
    // the blocker holds the grid's signals until this method returns.
    const QSignalBlocker quiet(griditems);
    const std::string code = st(griditems->trimmedCellText(row, columns.account));
    const auto account = code.empty() ? std::nullopt : store::findAccount(bd_.Cuentas(), code);
    // The refusal applies only when the account cell itself was left. The cell is emptied before
    // the box opens, and the early return keeps a refused account from opening a new row.
    if (column == columns.account && !code.empty() && !account) {
        griditems->setItem(row, columns.account, new QTableWidgetItem());
        ui::showError(this, qs(kAccountUndefined));
        return false;
    }
    if (account && !account->costCentre &&
        !griditems->trimmedCellText(row, columns.costCentre).isEmpty())
        griditems->setItem(row, columns.costCentre, new QTableWidgetItem());
    if (account && !account->expenseItem &&
        !griditems->trimmedCellText(row, columns.expenseItem).isEmpty())
        griditems->setItem(row, columns.expenseItem, new QTableWidgetItem());
    // With 5 rows, an account on row 4 inserts row 5. A last row without an account opens nothing,
    // so blank rows do not pile up.
    if (row == griditems->rowCount() - 1 &&
        !griditems->trimmedCellText(row, columns.account).isEmpty())
        griditems->insertRow(griditems->rowCount());
    return true;
}

db::Date DocumentWindow::newDocumentDate() const {
    const common::ProcessPeriod& period = bd_.state().process;
    const db::Date today = bd_.today();
    // With March 2024 as the process month, 14 March 2024 gives that same day, while 2 April 2024
    // gives 1 March 2024.
    return today.year == period.year() && today.month == period.month() ? today : period.firstDay();
}

bool DocumentWindow::centralizeProcessMonth(CentralizedBook book) {
    const common::ProcessPeriod& period = bd_.state().process;
    // The context only refers to the window's members and lives for this call; an empty runner is
    // passed on as it is.
    const CentralizationWindowContext context{bd_, parameters_, user_, printer_, runModal_};
    return centralizeMonthFromWindow(context, book, period.year(), period.month(), this);
}

void DocumentWindow::requireMonthDeletion() const {
    user_.requireRight(common::Right::Delete);
    user_.require(common::TypeRule::DeleteWholeMonth);
}

void DocumentWindow::importSpreadsheet(
    const QString& title,
    const std::function<std::vector<std::string>(const std::filesystem::path&)>& run) {
    output::FileDialogRequest request = output::spreadsheetOpenRequest();
    request.title = title;
    request.folder.clear(); // where the last one closed
    const auto file = output::chooseFile(this, request);
    if (!file)
        return;
    // An exception from `run` leaves this method at once, with neither the month read again nor a
    // report shown.
    const std::vector<std::string> report = run(std::filesystem::path(st(*file)));
    // The month is read again before the report opens, so the list behind the modal window already
    // shows what was imported.
    showMonth();
    output::ImportResultWindow window(report, this);
    runModal(window);
}

void DocumentWindow::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    // Show events also come when a minimized window is restored, so the month may be read many
    // times; with a document on its page the list is left alone.
    if (!documentOnPage())
        attempt([this] { showMonth(); });
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    // Asks documentMayChange and not documentOnPage, so a derived window can let a document that
    // is only being viewed be closed. The month is released only past this check, because a
    // refused close leaves the window in use.
    if (documentMayChange()) {
        ui::showError(this, QStringLiteral(" Debe salir por Acepta o Cancela "));
        event->ignore();
        return;
    }
    releaseMonth();
    forms::Tformform::closeEvent(event);
}

void DocumentWindow::resizeEvent(QResizeEvent* event) {
    forms::Tformform::resizeEvent(event);
    // The grid exists only after addDocumentFooter, and a resize can arrive before that.
    if (griditems)
        griditems->sizeColumns();
}

} // namespace tesela::taxdocs
