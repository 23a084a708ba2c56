/*
 * Lists the documents of one auxiliary under a chosen account, lets the user mark them and hands
 * the marked list over to the payment window. Control runs from the account to the auxiliary, then
 * to the query and the grid, and choosing another account drops what came after it. The vector
 * documents_ and the grid rows share the same index, and marks are kept in both. The transfer
 * moves the documents first, opens the payment window on them, and then resets the whole form.
 */
#include "payments/windows/tformpideanalisisapagar.h"

#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/rut.h"
#include "forms/tformlista.h"
#include "output/windows/string_grid_window.h"
#include "payments/payment_choices.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tesela::payments {

namespace {

// Must match the headings and cells set in showDocuments(); it also divides the width when the
// window is resized.
constexpr int kColumns = 8;

// The item has no owner until setItem() gives it to the table. It is made read-only so that a
// double click toggles the mark instead of opening an editor.
QTableWidgetItem* cell(const std::string& text, bool amount = false) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (amount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A document without a date gets an empty cell.
std::string dateText(const std::optional<db::Date>& date) {
    return date ? common::dateToText(*date) : std::string();
}

} // namespace

Tformpideanalisisapagar::Tformpideanalisisapagar(store::TBD& bd, db::Session& session,
                                                 const common::CurrentUser& user, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), session_(session), user_(user) {
    setWindowTitle(QStringLiteral("Paga documento"));
    // The default runner blocks until the payment window closes and ignores its result, so
    // traslada() resets the form whether or not a payment was stored.
    runPayment_ = [](Tformpagoanalisis& window) {
        window.exec();
    };
    build();
    fillAccounts();
}

void Tformpideanalisisapagar::build() {
    combocuenta = new QComboBox(this);
    lbeltipoaux = new QLabel(this);
    editrut = new QLineEdit(this);
    btonlista = new QToolButton(this);
    btonlista->setText(QStringLiteral("..."));
    lbelnombre = new QLabel(this);
    griddocumentos = new QTableWidget(0, kColumns, this);
    griddocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    griddocumentos->verticalHeader()->hide();
    checkpagados = new QCheckBox(QStringLiteral("Muestra Documentos Pagados"), this);
    checksolo = new QCheckBox(QStringLiteral("Sólo "), this);
    btonselecciona = new QPushButton(QStringLiteral("&Selecciona"), this);
    btontraslada = new QPushButton(QStringLiteral("Tras&Lada"), this);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);

    // activated reports only the user's choices. When fillAccounts() changes the combo,
    // accountChosen() doesn't run, which is why traslada() clears the fields itself.
    connect(combocuenta, &QComboBox::activated, this, &Tformpideanalisisapagar::accountChosen);
    connect(btonlista, &QToolButton::clicked, this, &Tformpideanalisisapagar::pickAuxiliary);
    connect(editrut, &QLineEdit::returnPressed, this, &Tformpideanalisisapagar::rutEntered);
    connect(griddocumentos, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { toggleMark(row); });
    connect(checkpagados, &QCheckBox::toggled, this, &Tformpideanalisisapagar::listDocuments);
    connect(checksolo, &QCheckBox::toggled, this, &Tformpideanalisisapagar::listDocuments);
    connect(btonselecciona, &QPushButton::clicked, this, &Tformpideanalisisapagar::selecciona);
    connect(btontraslada, &QPushButton::clicked, this, &Tformpideanalisisapagar::traslada);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cuenta"), this));
    top->addWidget(combocuenta, 1);
    top->addWidget(lbeltipoaux);
    auto* who = new QHBoxLayout;
    who->addWidget(new QLabel(QStringLiteral("Rut"), this));
    who->addWidget(editrut);
    who->addWidget(btonlista);
    who->addWidget(lbelnombre, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(checkpagados);
    checks->addWidget(checksolo);
    checks->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonselecciona);
    buttons->addWidget(btontraslada);
    buttons->addWidget(btonsale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(who);
    layout->addWidget(griddocumentos, 1);
    layout->addLayout(checks);
    layout->addLayout(buttons);
    resize(760, 460);
}

// Combo entry i is accounts_[i], so the two must be filled together and in the same order;
// account() and auxiliaryType() index by the combo's position.
void Tformpideanalisisapagar::fillAccounts() {
    accounts_ = payableAccounts(bd_);
    combocuenta->clear();
    for (const AccountChoice& choice : accounts_)
        combocuenta->addItem(QString::fromStdString(choice.code + "  " + choice.description));
    // Adding the first item selects it. Going back to -1 makes the user choose, and until then
    // account() returns an empty string.
    combocuenta->setCurrentIndex(-1);
    lbeltipoaux->clear();
}

std::string Tformpideanalisisapagar::account() const {
    const int index = combocuenta->currentIndex();
    return index < 0 ? std::string() : accounts_[static_cast<std::size_t>(index)].code;
}

std::string Tformpideanalisisapagar::auxiliaryType() const {
    const int index = combocuenta->currentIndex();
    return index < 0 ? std::string() : accounts_[static_cast<std::size_t>(index)].tipoAuxiliar;
}

// The new account may use another type of auxiliary, so the previous one, its name and its
// documents are all dropped.
void Tformpideanalisisapagar::accountChosen() {
    lbeltipoaux->setText(QString::fromStdString(auxiliaryType()));
    editrut->clear();
    lbelnombre->clear();
    auxiliar_.clear();
    nombre_.clear();
    clearGrid();
}

void Tformpideanalisisapagar::pickAuxiliary() {
    if (auxiliaryType().empty())
        return;
    forms::Tformlista list(session_, this);
    if (!list.listKind(QString::fromStdString(pickListCaptionOf(auxiliaryType()))))
        return;
    const auto chosen = list.choose();
    if (!chosen)
        return;
    editrut->setText(QString::fromStdString(*chosen));
    // setText() doesn't emit returnPressed, so the check and the listing have to be started here.
    rutEntered();
}

void Tformpideanalisisapagar::rutEntered() {
    const std::string type = auxiliaryType();
    if (type.empty())
        return;
    std::string rut = editrut->text().trimmed().toStdString();
    // Only some auxiliary types have their code checked. On failure the message is shown and the
    // last accepted auxiliary, its name and the grid stay as they were.
    if (rutCheckedFor(type) && !common::checkAndFormatRut(rut)) {
        ui::showError(this, QStringLiteral(" RUT INVALIDO "));
        return;
    }
    // The check takes rut as a variable it can reformat, so the field and auxiliar_ both receive
    // the text as it stands after the check.
    editrut->setText(QString::fromStdString(rut));
    auxiliar_ = rut;
    // A code with no name found isn't refused: the name is left empty and the documents are listed
    // all the same.
    nombre_ = auxiliaryName(bd_, type, rut).value_or(std::string());
    lbelnombre->setText(QString::fromStdString(nombre_));
    listDocuments();
}

// Emptied together, because a grid row without its entry in documents_ would break the shared
// index.
void Tformpideanalisisapagar::clearGrid() {
    documents_.clear();
    griddocumentos->setRowCount(0);
}

void Tformpideanalisisapagar::listDocuments() {
    // Comes before the test below, so a missing account or auxiliary leaves an empty grid rather
    // than the previous list. Marks are lost too, so toggling either check box discards them.
    clearGrid();
    if (account().empty() || auxiliar_.empty())
        return;
    output::runShowingErrors(this, [&] {
        vouchers::DocumentQuery query{account(), auxiliaryType(), auxiliar_,
                                      checkpagados->isChecked(), std::nullopt};
        // The due date limits the query only while the box is ticked; otherwise it stays empty.
        if (checksolo->isChecked())
            query.dueOn = bd_.today();
        documents_ = vouchers::documentGrid(bd_, query);
    });
    // Runs after an error as well. documents_ is still empty then, so the headings appear with no
    // rows.
    showDocuments();
}

void Tformpideanalisisapagar::showDocuments() {
    // An account with no payment side is still listed, with the collect layout, although
    // traslada() refuses to move its documents.
    const auto side = paymentSide(bd_, account()).value_or(PaymentSide::Collect);
    const bool collect = side == PaymentSide::Collect;
    // The two amount columns swap with the side: Debe then Haber when collecting, Haber then Debe
    // otherwise. gridAmounts() gets the same side, so its first and second amounts fall under the
    // right heading.
    griddocumentos->setHorizontalHeaderLabels(
        {QStringLiteral("M"), QStringLiteral("Tipo"), QStringLiteral("Documento"),
         QStringLiteral("Fecha"), QStringLiteral("Fecha Vencimiento"),
         collect ? QStringLiteral("Debe") : QStringLiteral("Haber"),
         collect ? QStringLiteral("Haber") : QStringLiteral("Debe"), QStringLiteral("Saldo")});
    // The rows must exist before the loop, which takes its limit from the grid's row count.
    griddocumentos->setRowCount(static_cast<int>(documents_.size()));
    for (int r = 0; r < griddocumentos->rowCount(); ++r) {
        const vouchers::DocumentRow& row = documents_[static_cast<std::size_t>(r)];
        const GridAmounts amounts = gridAmounts(row, side);
        griddocumentos->setItem(r, 0, cell(row.marked ? "X" : ""));
        griddocumentos->setItem(r, 1, cell(row.tipoReferencia));
        griddocumentos->setItem(r, 2, cell(common::formatNumber(row.referencia, "##########")));
        griddocumentos->setItem(r, 3, cell(dateText(row.fecha)));
        griddocumentos->setItem(r, 4, cell(dateText(row.fechaVencimiento)));
        griddocumentos->setItem(r, 5, cell(common::formatAmount(amounts.first), true));
        griddocumentos->setItem(r, 6, cell(common::formatAmount(amounts.second), true));
        griddocumentos->setItem(r, 7, cell(common::formatAmount(amounts.saldo), true));
    }
}

void Tformpideanalisisapagar::resizeEvent(QResizeEvent* event) {
    forms::Tformform::resizeEvent(event);
    // Leaves 40 pixels out and shares the rest equally, rounding down: a grid 720 wide gives (720
    // - 40) / 8 = 85 for each column.
    const int width = (griddocumentos->width() - 40) / kColumns;
    for (int c = 0; c < kColumns; ++c)
        griddocumentos->setColumnWidth(c, width);
}

void Tformpideanalisisapagar::toggleMark(int row) {
    if (row < 0 || row >= static_cast<int>(documents_.size()))
        return;
    // Changes the entry in documents_ as well as the cell, since the transfer reads the vector and
    // not the grid.
    auto& document = documents_[static_cast<std::size_t>(row)];
    document.marked = !document.marked;
    griddocumentos->item(row, 0)->setText(document.marked ? QStringLiteral("X") : QString());
}

void Tformpideanalisisapagar::selecciona() {
    // Only sets marks, so a selected row that was already marked stays marked. selectedRows()
    // gives one index per selected row, and the grid selects whole rows.
    for (const QModelIndex& index : griddocumentos->selectionModel()->selectedRows()) {
        documents_[static_cast<std::size_t>(index.row())].marked = true;
        griddocumentos->item(index.row(), 0)->setText(QStringLiteral("X"));
    }
}

void Tformpideanalisisapagar::traslada() {
    const auto side = paymentSide(bd_, account());
    if (!side)
        return; // neither ACTIVO nor PASIVO: nothing to settle
    // Copied before the form is reset, and used both for the transfer and for the payment window.
    const Payee payee{account(), auxiliaryType(), auxiliar_, nombre_};
    int moved = 0;
    if (!output::runShowingErrors(this, [&] {
            vouchers::TransferRequest request;
            // Built afresh with paid documents off and no due date, so the two check boxes shape
            // the list on screen but not this query. The marks travel separately, in documents_.
            request.query = {payee.cuenta, payee.tipoAuxiliar, payee.auxiliar, false, std::nullopt};
            request.auxiliaryName = payee.nombre;
            moved = moveToPayment(bd_, request, documents_);
        }))
        return;
    // With nothing moved there is nothing to pay: the payment window doesn't open, and the list
    // stays for the user to mark.
    if (moved == 0)
        return;
    // Opened only after the move, since its total is computed from the moved documents.
    Tformpagoanalisis payment(bd_, user_, payee, *side, this);
    runPayment_(payment);
    // The transfer may have changed what is payable, so the accounts are read again and the old
    // list is dropped. The next payment starts from the choice of account.
    fillAccounts();
    editrut->clear();
    lbelnombre->clear();
    auxiliar_.clear();
    nombre_.clear();
    clearGrid();
}

} // namespace tesela::payments
