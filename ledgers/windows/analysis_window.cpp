/*
 * Lays out the shared analysis window and decides when its rows are read again. The button, the
 * choice of an account and the activation of the window all end in readRows(), which the derived
 * window implements and which hands its rows back through showGrid(). The lookup list in accounts_
 * ties the account methods together: fillLookup() loads it, and the label and the heading find
 * their descriptions in it. Rows must not be read from the constructor, since readRows() is still
 * pure virtual there; activation does the first reading.
 */
#include "ledgers/windows/analysis_window.h"

#include "common/config/program_state.h"
#include "common/printing/line_printer.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

namespace {

QDateEdit* dateEdit(QWidget* parent, const QString& name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    return made;
}

} // namespace

AnalysisWindow::AnalysisWindow(store::TBD& bd, common::LinePrinter& printer, const QString& caption,
                               const QString& printCaption, bool perAccount, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), printer_(printer) {
    setWindowTitle(caption);
    editdesde = dateEdit(this, QStringLiteral("editdesde"));
    edithasta = dateEdit(this, QStringLiteral("edithasta"));
    btonmuestra = button(this, QStringLiteral("btonmuestra"), QStringLiteral("Muestra"));
    btonimprimir = button(this, QStringLiteral("btonimprimir"), printCaption);
    btonexcel = button(this, QStringLiteral("btonexcel"), QStringLiteral("A Excel"));
    btonsale = button(this, QStringLiteral("btonsale"), QStringLiteral("Sale"));
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Desde"), this));
    range->addWidget(editdesde);
    range->addWidget(new QLabel(QStringLiteral("Haber"), this));
    range->addWidget(edithasta);
    if (perAccount) {
        editcuenta = new QComboBox(this);
        editcuenta->setObjectName(QStringLiteral("editcuenta"));
        editcuenta->setEditable(true);
        // Typing only searches the lookup. An inserted text would become an item without an
        // account code as its data, and account() would then return an empty string for it.
        editcuenta->setInsertPolicy(QComboBox::NoInsert);
        editcuenta->setMinimumContentsLength(30);
        lbelcuenta = new QLabel(this);
        lbelcuenta->setObjectName(QStringLiteral("lbelcuenta"));
        auto* label = new QLabel(QStringLiteral("&Cuenta"), this);
        label->setBuddy(editcuenta);
        range->addWidget(label);
        range->addWidget(editcuenta);
        range->addWidget(lbelcuenta, 1);
        // activated is emitted for a user's choice only, so the clear() and setCurrentIndex()
        // calls in fillLookup() do not read the rows again. A choice made by code has to call
        // accountChosen() itself.
        connect(editcuenta, qOverload<int>(&QComboBox::activated), this,
                [this](int) { accountChosen(); });
    } else {
        range->addStretch();
    }
    // The button row and the main layout are kept as members because derived windows reach them
    // through buttonRow() and mainLayout().
    buttons_ = new QHBoxLayout;
    for (QPushButton* b : {btonmuestra, btonimprimir, btonexcel})
        buttons_->addWidget(b);
    buttons_->addStretch();
    buttons_->addWidget(btonsale);
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(range);
    layout_->addLayout(buttons_);
    layout_->addWidget(grid, 1);

    connect(btonmuestra, &QPushButton::clicked, this, &AnalysisWindow::muestra);
    connect(btonimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btonexcel, &QPushButton::clicked, this, [this] { aExcel(); });
    connect(btonsale, &QPushButton::clicked, this, &QWidget::close);

    // The pickers take the process period once, here; a later change of period does not move them,
    // while year() asks the program state at each call.
    const auto& period = bd_.state().process;
    setRange(period.firstDay(), period.lastDay());
    resize(1000, 600);
}

AnalysisRange AnalysisWindow::range() const {
    return {engineDate(editdesde->date()), engineDate(edithasta->date())};
}

// Moving the pickers reads nothing by itself: this class connects no signal of theirs, so the grid
// keeps its rows until the next muestra(), account choice or activation.
void AnalysisWindow::setRange(const db::Date& from, const db::Date& to) {
    editdesde->setDate(pickerDate(from));
    edithasta->setDate(pickerDate(to));
}

// The item's data holds the bare code; its visible text also carries the description and cannot
// serve as a key.
std::string AnalysisWindow::account() const {
    if (editcuenta == nullptr || editcuenta->currentIndex() < 0)
        return {};
    return editcuenta->currentData().toString().toStdString();
}

bool AnalysisWindow::chooseAccount(const std::string& code) {
    if (editcuenta == nullptr)
        return false;
    // Lets a caller choose an account before the window has ever been activated, when the lookup
    // is still unread.
    if (accounts_.empty())
        fillLookup();
    const int index = editcuenta->findData(qs(code));
    if (index < 0)
        return false;
    editcuenta->setCurrentIndex(index);
    accountChosen();
    return true;
}

void AnalysisWindow::muestra() {
    runShowingErrors(this, [this] { readRows(); });
}

std::vector<ChartChoice> AnalysisWindow::lookupAccounts() {
    return analysedAccounts(bd_.session(), year());
}

// Rebuilds the lookup around the current choice: the code is saved before clear() drops the items,
// then searched for in the new list.
void AnalysisWindow::fillLookup() {
    if (editcuenta == nullptr)
        return;
    const std::string kept = account();
    accounts_ = lookupAccounts();
    editcuenta->clear();
    for (const ChartChoice& choice : accounts_)
        editcuenta->addItem(qs(choice.code + "  " + choice.description), qs(choice.code));
    // Qt makes the first item added to an empty combo box current, so this line is also what keeps
    // "none chosen" as it was. A code that is no longer offered gives index -1, which clears the
    // choice.
    editcuenta->setCurrentIndex(editcuenta->findData(qs(kept)));
}

void AnalysisWindow::accountChosen() {
    const std::string code = account();
    for (const ChartChoice& choice : accounts_)
        if (choice.code == code)
            lbelcuenta->setText(qs(choice.description));
    muestra();
}

// With code 1101 and description Caja the heading is "1101 Caja". A code absent from accounts_ is
// returned alone, and without a choice the heading is empty.
std::string AnalysisWindow::accountHeading() const {
    const std::string code = account();
    for (const ChartChoice& choice : accounts_)
        if (choice.code == code)
            return choice.code + " " + choice.description;
    return code;
}

int AnalysisWindow::year() const {
    return bd_.state().process.year();
}

void AnalysisWindow::showGrid(const common::StringGrid& rows,
                              const std::vector<std::string>& kinds) {
    fillTable(*grid, rows, kinds);
}

void AnalysisWindow::printWith(const std::function<void()>& print) {
    runShowingErrors(this, [&] {
        askPaperMode(printer_, this);
        // Built after the question has set the mode, so its destructor returns the printer to
        // blank paper even when print() throws, before the error is shown.
        PaperModeRestorer blankAfterwards(printer_);
        print();
    });
}

void AnalysisWindow::changeEvent(QEvent* event) {
    forms::Tformform::changeEvent(event);
    // Qt sends ActivationChange on losing the focus as well as on gaining it; only the gain reads
    // again. Closing a message box or dialog over this window counts as a gain too.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Coming back to the window shows what was posted meanwhile. A failure here is shown by
    // "Muestra": a box raised on activation would activate the window again.
    try {
        // The lookup goes first so that readRows() sees the account as it stands after the
        // refresh, possibly none.
        fillLookup();
        readRows();
    } catch (const std::exception&) {
    }
}

} // namespace tesela::ledgers
