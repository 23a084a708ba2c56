/*
 * Reads the balances of one account's documents into read_, keeps those to display in shown_, and
 * takes the grid, the print, the export and the double click from shown_. Row n of the grid is
 * therefore shown_[n], and the two must be renewed together, as readRows does. A payment goes
 * through a proposed voucher number, the user's answer and the posting, after which the balances
 * are shown again. The number dialog and the voucher viewer are reached through two function
 * members that the setters can replace.
 */
#include "ledgers/windows/tformdetalleanalisis.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "ledgers/analysis_summary_print.h"
#include "ledgers/mass_payment.h"
#include "ledgers/windows/ledger_window_support.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_book.h"
#include "vouchers/windows/tformcontable.h"
#include "vouchers/windows/tformpidecomprobante.h"
#include "vouchers/windows/voucher_viewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

namespace {

constexpr int kTransferTypeIndex = 2; // "TRASPASO" in the voucher-number dialog

} // namespace

Tformdetalleanalisis::Tformdetalleanalisis(store::TBD& bd, common::LinePrinter& printer,
                                           const common::CurrentUser& user, QWidget* parent)
    : AnalysisWindow(bd, printer, QStringLiteral("Detalle Análisis"), QStringLiteral("Imprimir"),
                     true, parent),
      user_(user) {
    setObjectName(QStringLiteral("formdetalleanalisis"));
    cboxsaldocero = new QCheckBox(QStringLiteral("Muestra Saldo Cero"), this);
    cboxsaldocero->setObjectName(QStringLiteral("cboxsaldocero"));
    btonpanelpago = new QPushButton(QStringLiteral("A Pagar"), this);
    btonpanelpago->setObjectName(QStringLiteral("btonpanelpago"));
    buttonRow()->insertWidget(3, cboxsaldocero);
    // Position 4 counts the check box just inserted at 3, so the button lands right after it.
    buttonRow()->insertWidget(4, btonpanelpago);

    pnelpago = new QWidget(this);
    pnelpago->setObjectName(QStringLiteral("pnelpago"));
    editbanco = new QComboBox(pnelpago);
    editbanco->setObjectName(QStringLiteral("editbanco"));
    editbanco->setEditable(true);
    // The user may type in the box, but typed text never becomes an entry: each entry keeps an
    // account code as its data, and cashAccount depends on that.
    editbanco->setInsertPolicy(QComboBox::NoInsert);
    editbanco->setMinimumContentsLength(30);
    editbanco->setToolTip(QStringLiteral("Cuenta Contable a Imputar  "));
    btonpago = new QPushButton(QStringLiteral("Paga"), pnelpago);
    btonpago->setObjectName(QStringLiteral("btonpago"));
    auto* label = new QLabel(QStringLiteral("Cuenta Caja"), pnelpago);
    label->setBuddy(editbanco);
    auto* payment = new QHBoxLayout(pnelpago);
    payment->addWidget(label);
    payment->addWidget(editbanco);
    payment->addWidget(btonpago);
    payment->addStretch();
    pnelpago->hide();
    mainLayout()->insertWidget(2, pnelpago);

    connect(cboxsaldocero, &QCheckBox::toggled, this, [this] { muestra(); });
    connect(btonpanelpago, &QPushButton::clicked, this, &Tformdetalleanalisis::togglePaymentPanel);
    connect(btonpago, &QPushButton::clicked, this, &Tformdetalleanalisis::paga);
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { openCurrentVoucher(); });

    // Only the number is taken from the dialog's answer. An empty result means the user cancelled,
    // and paga then posts nothing.
    askNumber_ = [this](std::int64_t proposed) -> std::optional<std::int64_t> {
        vouchers::Tformpidecomprobante dialog(this);
        const auto choice = dialog.ask(kTransferTypeIndex, proposed);
        if (!choice)
            return std::nullopt;
        return choice->folio;
    };
    openVoucher_ = [this](const vouchers::VoucherKey& key, QWidget* window) {
        vouchers::openVoucherViewer(bd_, printer_, key, window);
    };
    // Both lists come from the database, so an error is shown here and does not leave the
    // constructor; the empty grid below is set up in either case.
    runShowingErrors(this, [this] {
        fillLookup();
        fillCashAccounts();
    });
    showGrid(documentBalancesGrid({}), documentBalancesKinds());
}

// Without an account nothing is queried and the grid is emptied. The check box acts on the rows
// after they are read, not on the query.
void Tformdetalleanalisis::readRows() {
    read_ = account().empty() ? std::vector<DocumentBalanceRow>{}
                              : readDocumentBalances(bd_.session(), account(), range());
    shown_ = shownDocuments(read_, cboxsaldocero->isChecked());
    showGrid(documentBalancesGrid(shown_), documentBalancesKinds());
}

void Tformdetalleanalisis::imprimir() {
    printWith([this] {
        readRows(); // what is printed is what the dates and the account now choose
        printDocumentBalances(printer_, accountHeading(), range(), shown_);
    });
}

// Exports the rows as last read, without reading again as imprimir does.
void Tformdetalleanalisis::aExcel() {
    exportStringGrid(this, documentBalancesGrid(shown_), documentBalancesKinds(), kAnalysisSheet);
}

// The chosen code is saved before clear() drops it and is looked up in the new list. If it is
// gone, or none was chosen, findData gives -1 and no account is selected; without this last step
// the first entry would stand chosen, since a combo box selects the first item added to it when
// empty.
void Tformdetalleanalisis::fillCashAccounts() {
    const std::string kept = cashAccount();
    editbanco->clear();
    for (const ChartChoice& choice : imputableAccounts(bd_.session(), year()))
        editbanco->addItem(qs(choice.code + "  " + choice.description), qs(choice.code));
    editbanco->setCurrentIndex(editbanco->findData(qs(kept)));
}

std::string Tformdetalleanalisis::cashAccount() const {
    if (editbanco->currentIndex() < 0)
        return {};
    return editbanco->currentData().toString().toStdString();
}

// An unknown code gives false and leaves the current choice as it was.
bool Tformdetalleanalisis::chooseCashAccount(const std::string& code) {
    const int index = editbanco->findData(qs(code));
    if (index < 0)
        return false;
    editbanco->setCurrentIndex(index);
    return true;
}

void Tformdetalleanalisis::togglePaymentPanel() {
    pnelpago->setVisible(!pnelpago->isVisible());
    // The accounts are read again each time the panel appears, so the list follows the chart;
    // hiding the panel reads nothing.
    if (pnelpago->isVisible()) {
        runShowingErrors(this, [this] { fillCashAccounts(); });
        editbanco->setFocus();
    }
}

// `paid` stays empty when the user cancels or an error has been shown, and then neither the
// messages nor the refresh take place. The return inside the lambda leaves only the lambda; the
// test after it ends the method.
void Tformdetalleanalisis::paga() {
    std::optional<MassPaymentResult> paid;
    runShowingErrors(this, [&] {
        // A voucher whose header is typed but has no line yet is not in the working tables:
        // the entry window's page tells.
        if (const auto* entry = dynamic_cast<const vouchers::Tformcontable*>(
                vouchers::voucherBook(bd_).shownVoucherWindow());
            entry != nullptr && entry->onVoucherPage())
            common::raiseUserError(kVoucherEntryBusy);
        // The proposal serves here only for the number offered. The payment receives the account,
        // the range, the cash account and the accepted number, not the rows in shown_.
        const MassPaymentProposal proposal = proposeMassPayment(bd_, user_, account(), range());
        const std::optional<std::int64_t> folio = askNumber_(proposal.folio);
        if (!folio)
            return;
        paid = payDocuments(bd_, user_, {account(), range(), cashAccount(), *folio});
    });
    if (!paid)
        return;
    // The voucher is already posted at this point, so both texts only inform, and the balances are
    // refreshed whatever they say.
    if (paid->posted.renumbered)
        ui::showInformation(this, qs(*paid->posted.renumbered));
    if (paid->posted.libraryWarning)
        ui::showError(this, qs(*paid->posted.libraryWarning));
    muestra();
}

void Tformdetalleanalisis::openCurrentVoucher() {
    // The current row is -1 while no cell is current, and the upper bound keeps the index inside
    // shown_.
    const int row = grid->currentRow();
    if (row < 0 || row >= static_cast<int>(shown_.size()))
        return;
    runShowingErrors(this, [&] {
        const auto first = firstVoucherOf(bd_.session(), shown_[static_cast<std::size_t>(row)]);
        // Nothing opens when no first voucher is found for the document or when an empty opener
        // has been set.
        if (first && openVoucher_)
            openVoucher_(vouchers::VoucherKey{first->fecha, first->folio, first->tipo}, this);
    });
}

} // namespace tesela::ledgers
