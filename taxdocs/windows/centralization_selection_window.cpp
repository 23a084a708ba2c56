/*
 * Lists the documents of the process month in a grid and lets the user mark, verify and centralize
 * them. Grid row i shows documents_[i]; showDocuments refills both together, and the other methods
 * rely on that match. Single marks go through setMark, which stores the mark before it touches the
 * row, while markAll, verifica and a successful centraliza read the whole list again. Database
 * work started here runs inside attempt, except the centralization itself, which shows its own
 * errors.
 */
#include "taxdocs/windows/centralization_selection_window.h"

#include "common/access/user_types.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "forms/window_progress_panel.h"
#include "platform/db/error.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/centralization_selection.h"
#include "taxdocs/centralization_verification.h"
#include "taxdocs/document_store.h"
#include "taxdocs/windows/centralize_month.h"
#include "taxdocs/windows/window_failures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString amount(double value) {
    return qs(common::formatAmount(value));
}

} // namespace

// The database, the parameters and the printer are kept by reference and must outlive the window;
// the user is held by value. build comes last because it reads book_ and user_.
CentralizationSelectionWindow::CentralizationSelectionWindow(CentralizedBook book, store::TBD& bd,
                                                             store::CompanyParameters& parameters,
                                                             common::CurrentUser user,
                                                             common::LinePrinter& printer,
                                                             QWidget* parent)
    : forms::Tformform(parent), book_(book), bd_(bd), parameters_(parameters),
      user_(std::move(user)), printer_(printer) {
    setWindowTitle(book == CentralizedBook::Sales
                       ? QStringLiteral("Centraliza Facturas de Ventas")
                       : QStringLiteral("Centraliza Facturas de Compras"));
    build();
}

CentralizationSelectionWindow::~CentralizationSelectionWindow() = default;

void CentralizationSelectionWindow::build() {
    gridfacturas = new QTableWidget(0, Count, this);
    gridfacturas->setObjectName("gridfacturas");
    gridfacturas->setToolTip(QStringLiteral("Nómina de Facturas aun sin centralizar"));
    // The titles follow the order of the Column enum; a new column needs its place in the enum,
    // here and in the cells of showDocuments.
    gridfacturas->setHorizontalHeaderLabels(
        {QStringLiteral("Considerar"), QStringLiteral("Tipo"), QStringLiteral("Número"),
         QStringLiteral("Rut"),
         book_ == CentralizedBook::Sales ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"),
         QStringLiteral("Fecha"), QStringLiteral("Neto"), QStringLiteral("Exento"),
         QStringLiteral("I.V.A."), QStringLiteral("Total")});
    // Cells cannot be edited in place, so a mark changes only through setMark and the grid cannot
    // drift from the stored value.
    gridfacturas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridfacturas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridfacturas->horizontalHeader()->setStretchLastSection(true);
    // The grid has the keyboard focus while the user types, so its key presses reach this window
    // only through the filter.
    gridfacturas->installEventFilter(this);
    connect(gridfacturas, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == Considerar)
            toggle(row);
    });

    auto button = [this](const QString& caption, const char* name, auto action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    btontodas =
        button(QStringLiteral("&Todas las Facturas"), "btontodas", [this] { markAll(true); });
    btonninguna =
        button(QStringLiteral("&No selecciona ninguna"), "btonninguna", [this] { markAll(false); });
    btonverifica = button(QStringLiteral("&Verifica"), "btonverifica", [this] { verifica(); });
    btoncentraliza =
        button(QStringLiteral("Centraliza"), "btoncentraliza", [this] { centraliza(); });
    btonsale = button(QStringLiteral("&Sale"), "btonsale", [this] { close(); });
    // The run refuses this user type as well; disabling the button only spares the user the
    // questions.
    btoncentraliza->setEnabled(user_.type() != common::kDigitador);
    gauge = new QProgressBar(this);
    gauge->setObjectName("gauge");
    gauge->setVisible(false);

    lbelnota1 = new QLabel(QStringLiteral("Sólo Centralizará las "), this);
    lbelnota2 = new QLabel(QStringLiteral("Facturas seleccionadas"), this);
    lbelnota3 = new QLabel(QStringLiteral("Es decir : "), this);
    lbelnota4 = new QLabel(QStringLiteral("Campo Considerar = S"), this);
    for (QLabel* note : {lbelnota2, lbelnota4}) {
        QFont bold = note->font();
        bold.setBold(true);
        note->setFont(bold);
    }

    auto* buttons = new QVBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btontodas, btonninguna, btonverifica, btoncentraliza})
        buttons->addWidget(w);
    buttons->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{lbelnota1, lbelnota2, lbelnota3, lbelnota4})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(gauge);
    buttons->addWidget(btonsale);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(gridfacturas, 1);
    layout->addLayout(buttons);
}

// The callers here ignore the returned flag; verifica keeps its own result, since a check that ran
// to its end may still have found a problem.
bool CentralizationSelectionWindow::attempt(const std::function<void()>& action) {
    return runShowingFailures(this, action);
}

// Runs at each showing, so a window brought back after being hidden reads the documents afresh.
void CentralizationSelectionWindow::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    attempt([this] { showDocuments(); });
}

void CentralizationSelectionWindow::showDocuments() {
    // The period is taken from the program state at each call, so a changed process month takes
    // effect at the next reading.
    const common::ProcessPeriod& period = bd_.state().process;
    documents_ = readSelectableDocuments(bd_, book_, period.year(), period.month());
    gridfacturas->setRowCount(static_cast<int>(documents_.size()));
    for (int row = 0; row < gridfacturas->rowCount(); ++row) {
        const CentralizationDocument& d = documents_[static_cast<std::size_t>(row)];
        // One text per column, in enum order. A document without a date gets an empty cell.
        const QStringList cells = {qs(d.considerar),
                                   qs(d.tipo),
                                   qs(numberText(d.numero)),
                                   qs(d.rut),
                                   qs(d.nombre),
                                   d.fecha ? qs(common::dateToText(*d.fecha)) : QString(),
                                   amount(d.neto),
                                   amount(d.exento),
                                   amount(d.valorIva),
                                   amount(d.total)};
        for (int column = 0; column < Count; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Neto and the columns after it in the enum hold amounts, so they align right: Neto,
            // Exento, Iva and Total.
            if (column >= Neto)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == Considerar)
                item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes the one it replaces, so reloading
            // does not pile items up.
            gridfacturas->setItem(row, column, item);
        }
    }
    gridfacturas->resizeColumnsToContents();
}

// A row outside the list is ignored, which covers the -1 that Qt gives when no cell is current.
void CentralizationSelectionWindow::setMark(int row, bool considered) {
    if (row < 0 || row >= static_cast<int>(documents_.size()))
        return;
    CentralizationDocument& d = documents_[static_cast<std::size_t>(row)];
    attempt([&] {
        // Stored first: if this throws, the document in memory and its cell keep the old mark.
        setConsidered(bd_, book_, d.key, considered);
        d.considerar = considered ? "S" : "";
        gridfacturas->item(row, Considerar)->setText(qs(d.considerar));
    });
}

void CentralizationSelectionWindow::toggle(int row) {
    if (row < 0 || row >= static_cast<int>(documents_.size()))
        return;
    // Any value other than "S" counts as unmarked, so an empty mark becomes "S" and "S" becomes
    // empty.
    setMark(row, documents_[static_cast<std::size_t>(row)].considerar != "S");
}

void CentralizationSelectionWindow::markAll(bool considered) {
    const common::ProcessPeriod& period = bd_.state().process;
    // The grid stays still while the marks are written and comes back with them.
    gridfacturas->setUpdatesEnabled(false);
    // Two steps: 1 when the marks are stored, 2 when the grid is filled again.
    gauge->setRange(0, 2);
    gauge->setValue(0);
    gauge->setVisible(true);
    // Lets the gauge be painted before the database work occupies the event loop.
    QApplication::processEvents();
    attempt([&] {
        setAllConsidered(bd_, book_, period.year(), period.month(), considered);
        gauge->setValue(1);
        // Reading again refreshes documents_ and the cells in one go, instead of changing each row
        // by hand.
        showDocuments();
        gauge->setValue(2);
    });
    // Outside the attempted block, so hiding the gauge and waking the grid do not depend on that
    // block reaching its end.
    gauge->setVisible(false);
    gridfacturas->setUpdatesEnabled(true);
}

bool CentralizationSelectionWindow::verifica() {
    const common::ProcessPeriod& period = bd_.state().process;
    // Stays false unless the check runs to its end without a problem, so an interrupted check
    // never counts as a good one.
    bool sound = false;
    attempt([&] {
        forms::WindowProgressPanel panel(this);
        const VerificationResult result =
            verifyMarkedDocuments(bd_, book_, period.year(), period.month(), &panel);
        // The list is refreshed before the box opens, so the user reads the problem with the
        // current rows behind it.
        showDocuments();
        if (result.problem)
            ui::showError(this, qs(*result.problem));
        sound = !result.problem;
    });
    return sound;
}

bool CentralizationSelectionWindow::centraliza() {
    const common::ProcessPeriod& period = bd_.state().process;
    // Built for each call, so it carries the modal runner set last; that runner is empty when
    // setModalRunner was not called.
    const CentralizationWindowContext context{bd_, parameters_, user_, printer_, runModal_};
    const bool stored =
        centralizeSelectionFromWindow(context, book_, period.year(), period.month(), this);
    // A cancelled or refused run leaves the list as it is. After a stored one the datasets of the
    // same book are refreshed and the list is read again.
    if (stored) {
        refreshBookDatasets(bd_,
                            book_ == CentralizedBook::Sales ? TaxBook::Sales : TaxBook::Purchases);
        attempt([this] { showDocuments(); });
    }
    return stored;
}

bool CentralizationSelectionWindow::eventFilter(QObject* watched, QEvent* event) {
    // Any key but a blank typed on the column Considerar marks the document.
    if (watched == gridfacturas && event->type() == QEvent::KeyPress &&
        gridfacturas->currentColumn() == Considerar) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Arrows and Shift carry no text, and Enter or Tab carry a control character, so they keep
        // their usual effect. Typing "x" marks the row, and so does "n": a key never removes a
        // mark.
        if (!text.isEmpty() && text != QStringLiteral(" ") && text.at(0).isPrint()) {
            setMark(gridfacturas->currentRow(), true);
            // Swallows the key, so the table does not also use it for its keyboard search.
            return true;
        }
    }
    return forms::Tformform::eventFilter(watched, event);
}

} // namespace tesela::taxdocs
