/*
 * Lists the customers' open documents in an editable grid and posts the chosen ones as one bank
 * deposit. documents_ is the model behind the grid: row r shows element r, and cellChanged()
 * carries ticks and amounts back into it. The work goes in order: tick and edit, sumar() to fix
 * the total in summed_, then deposita(), which passes that total along with the typed data. Any
 * change of tick or amount empties summed_, so a stale sum is not passed on. After a stored
 * deposit the list is read again and the fields are made ready for the next one.
 */
#include "payments/windows/tformporcobrar.h"

#include "common/widgets/amount_delegate.h"
#include "common/access/current_user.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "output/windows/string_grid_window.h"
#include "payments/bank_reconciliation.h"
#include "payments/payment_voucher.h"
#include "platform/ui/message_boxes.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/voucher_numbering.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::payments {

namespace {

// Makes a cell the user can select but not edit; amounts are aligned right. The grid takes
// ownership of the item in setItem().
QTableWidgetItem* readOnly(const std::string& text, bool amount = false) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (amount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A missing date gives an empty cell.
std::string dateText(const std::optional<db::Date>& date) {
    return date ? common::dateToText(*date) : std::string();
}

} // namespace

// The list is filled last, because listDocuments() writes into widgets that build() creates.
Tformporcobrar::Tformporcobrar(store::TBD& bd, const store::CompanyParameters& parameters,
                               const common::CurrentUser& user, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), user_(user) {
    setWindowTitle(QStringLiteral("Documentos de Ventas"));
    build();
    listDocuments();
}

void Tformporcobrar::build() {
    pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("ctacte"));
    gridctacte = new QTableWidget(0, ColumnCount, page);
    gridctacte->setHorizontalHeaderLabels(
        {QStringLiteral("Sel"), QStringLiteral("Rut"), QStringLiteral("Nombre"),
         QStringLiteral("Tipo"), QStringLiteral("Documento"), QStringLiteral("Fecha"),
         QStringLiteral("Vencimiento"), QStringLiteral("Total"), QStringLiteral("Pagado"),
         QStringLiteral("A depositar")});
    gridctacte->verticalHeader()->hide();
    gridctacte->setItemDelegateForColumn(ColDepositar, new common::AmountDelegate(gridctacte));
    // Connected before any row exists, so the signal also fires while the program fills the grid;
    // filling_ is what tells the two cases apart.
    connect(gridctacte, &QTableWidget::cellChanged, this, &Tformporcobrar::cellChanged);
    btonsumar = new QPushButton(QStringLiteral("&Sumar"), page);
    lbeltotal = new QLabel(page);
    combobanco = new QComboBox(page);
    fillBankAccounts(*combobanco, bankAccounts(bd_));
    editdeposito = makeNumberField(page);
    editfecha = makeDateField(page);
    setDateField(*editfecha, paymentVoucherDate(bd_));
    editmonto = makeAmountField(page);
    btondeposita = new QPushButton(QStringLiteral("Deposita"), page);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    connect(btonsumar, &QPushButton::clicked, this, &Tformporcobrar::sumar);
    connect(btondeposita, &QPushButton::clicked, this, &Tformporcobrar::deposita);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);

    auto* deposit = new QFormLayout;
    deposit->addRow(QStringLiteral("Banco"), combobanco);
    deposit->addRow(QStringLiteral("Número depósito"), editdeposito);
    deposit->addRow(QStringLiteral("Fecha"), editfecha);
    deposit->addRow(QStringLiteral("Monto a depositar"), editmonto);
    auto* sum = new QHBoxLayout;
    sum->addWidget(btonsumar);
    sum->addWidget(lbeltotal, 1);
    sum->addWidget(btondeposita);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(gridctacte, 1);
    pageLayout->addLayout(sum);
    pageLayout->addLayout(deposit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonsale);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(900, 520);
}

// Reads the documents again and rebuilds the grid from them. The old sum goes first, since it
// belonged to the previous list.
void Tformporcobrar::listDocuments() {
    summed_.reset();
    lbeltotal->clear();
    output::runShowingErrors(
        this, [&] { documents_ = customerDocuments(bd_, parameters_.accounts.customers); });
    // Each setItem() below emits cellChanged; without the flag the filling would be taken for
    // edits by the user.
    filling_ = true;
    gridctacte->setRowCount(static_cast<int>(documents_.size()));
    for (int r = 0; r < gridctacte->rowCount(); ++r) {
        const CustomerDocument& d = documents_[static_cast<std::size_t>(r)];
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(Qt::Unchecked);
        gridctacte->setItem(r, ColTick, tick);
        gridctacte->setItem(r, ColRut, readOnly(d.rut));
        gridctacte->setItem(r, ColNombre, readOnly(d.nombre));
        gridctacte->setItem(r, ColTipo, readOnly(d.tipoDocumento));
        gridctacte->setItem(r, ColDocumento,
                            readOnly(common::formatNumber(d.documento, "##########"), true));
        gridctacte->setItem(r, ColFecha, readOnly(dateText(d.fecha)));
        gridctacte->setItem(r, ColVence, readOnly(dateText(d.fechaVencimiento)));
        gridctacte->setItem(r, ColTotal, readOnly(common::formatAmount(d.total), true));
        gridctacte->setItem(r, ColPagado, readOnly(common::formatAmount(d.totalPagado), true));
        auto* amount = new QTableWidgetItem;
        amount->setData(Qt::EditRole, d.descuento2);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridctacte->setItem(r, ColDepositar, amount);
    }
    gridctacte->resizeColumnsToContents();
    filling_ = false;
}

// Copies a user's edit into the document of the same row. The row check keeps the index inside
// documents_; columns other than the tick and the amount are ignored.
void Tformporcobrar::cellChanged(int row, int column) {
    if (filling_ || row < 0 || row >= static_cast<int>(documents_.size()))
        return;
    CustomerDocument& document = documents_[static_cast<std::size_t>(row)];
    QTableWidgetItem* item = gridctacte->item(row, column);
    if (column == ColTick) {
        document.ticked = item->checkState() == Qt::Checked;
        summed_.reset(); // the selection changed: "&Sumar" again before depositing
        return;
    }
    if (column != ColDepositar)
        return;
    bool number = false;
    const double amount = item->data(Qt::EditRole).toDouble(&number);
    // A value that is not a number is refused without calling setDepositAmount(); an amount that
    // call rejects shows its message and also counts as refused.
    const bool accepted =
        number && output::runShowingErrors(this, [&] { setDepositAmount(document, amount); });
    // An accepted amount makes an earlier sum stale, so the total and its caption are dropped
    // together.
    if (!accepted || summed_) {
        summed_.reset();
        lbeltotal->clear();
    }
    if (!accepted) {
        // Puts back the amount the document still holds. setData() emits cellChanged again, and
        // the flag stops this method from calling itself for its own correction.
        filling_ = true;
        item->setData(Qt::EditRole, document.descuento2);
        filling_ = false;
    }
}

// The old sum is cleared before the new one is worked out, so if sumSelection() throws, no total
// is left to deposit on.
void Tformporcobrar::sumar() {
    output::runShowingErrors(this, [&] {
        summed_.reset();
        lbeltotal->clear();
        const double total = sumSelection(documents_);
        summed_ = total;
        lbeltotal->setText(QString::fromStdString(depositTotalCaption(total)));
        // Proposes the total only while the amount field is 0: with a sum of 150000 an empty field
        // becomes 150000, but a typed 100000 stays.
        if (editmonto->value() == 0)
            editmonto->setValue(total);
    });
}

// Gathers the fields, checks them, asks for the voucher number and posts. Everything that can
// throw runs inside runShowingErrors, so a failure shows a message and leaves the fields as typed.
void Tformporcobrar::deposita() {
    DepositRequest request;
    request.monto = editmonto->value();
    // Passed on as an optional, so checkDeposit() and depositDocuments() can tell "not summed"
    // from a sum of 0.
    request.summed = summed_;
    request.banco = chosenCode(*combobanco);
    request.bancoNombre = combobanco->currentText().toStdString();
    request.numero = editdeposito->value();
    request.fecha = dateOfField(*editfecha);
    // Cancelling the number question leaves the lambda without an error, so a separate flag is
    // needed to tell a posted deposit from an abandoned one.
    bool stored = false;
    output::runShowingErrors(this, [&] {
        // The right and the deposit data are checked before the number is asked, so the user is
        // not asked for a number when either check fails.
        user_.requireRight(common::Right::Insert);
        checkDeposit(bd_, request);
        const auto folio = askNumber_(this, 0, vouchers::nextVoucherNumber(bd_, "I"),
                                      {QStringLiteral("Documentos de Ventas")});
        if (!folio)
            return;
        request.folio = *folio;
        const auto posted = depositDocuments(bd_, user_, documents_, request);
        // Set before the warning is shown: the deposit is already posted by then, and the list has
        // to be refreshed whatever the warning says.
        stored = true;
        if (posted.libraryWarning)
            ui::showWarning(this, QString::fromStdString(*posted.libraryWarning));
    });
    if (!stored)
        return;
    listDocuments();
    // Proposes the following deposit number, 41 becoming 42, and sets the amount to 0 so that the
    // next sumar() fills it in again.
    editdeposito->setValue(request.numero + 1);
    editmonto->setValue(0);
}

} // namespace tesela::payments
