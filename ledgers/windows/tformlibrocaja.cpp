/*
 * Turns the movements of one account into text records in three stages. Choosing an account or a
 * date runs readLines, which fills rows_ and the grid; "A CVS" runs fillMemo, which makes records_
 * out of rows_ and shows them; "A disco" writes records_ to a file. Each stage works on what the
 * one before left in memory, so the records must be made before they are saved, and made again
 * after the account, a date or the check box changes.
 */
#include "ledgers/windows/tformlibrocaja.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "ledgers/analysis_summaries.h"
#include "ledgers/windows/ledger_window_support.h"
#include "output/windows/file_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

namespace tesela::ledgers {

namespace {

// The picker is held to the given year, because the lines are read from that year's books. The
// limits are set before the date, which has to fall between them.
QDateEdit* cashBookDatePicker(const char* name, int year, const db::Date& start, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setLocale(QLocale(QLocale::Spanish, QLocale::Chile));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    picker->setDateRange(QDate(year, 1, 1), QDate(year, 12, 31));
    picker->setDate(pickerDate(start));
    return picker;
}

// No decimals, and the thousands grouped with a point: 1234567 gives 1.234.567. The folio column
// uses it too, so folio 12345 reads 12.345.
QString amountText(double amount) {
    return QLocale(QLocale::Spanish, QLocale::Chile).toString(amount, 'f', 0);
}

} // namespace

Tformlibrocaja::Tformlibrocaja(store::TBD& bd, const store::CompanyParameters& parameters,
                               QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters) {
    setObjectName(QStringLiteral("formlibrocaja"));
    setWindowTitle(QStringLiteral("Libro mayor a Excel"));
    const common::ProcessPeriod& process = bd_.state().process;
    lboxcuenta = new QComboBox(this);
    lboxcuenta->setObjectName(QStringLiteral("lboxcuenta"));
    lboxcuenta->setToolTip(QStringLiteral("Despliega Cuentas Contables "));
    lboxcuenta->setMinimumContentsLength(40);
    lbelcuenta = new QLabel(this);
    editdesde = cashBookDatePicker("editdesde", process.year(), process.firstDay(), this);
    edithasta = cashBookDatePicker("edithasta", process.year(), process.lastDay(), this);
    cboxlineapago = new QCheckBox(QStringLiteral("Incluye Linea Pago"), this);
    btonaplanilla = new QPushButton(QStringLiteral("A CVS"), this);
    BitBtn1 = new QPushButton(QStringLiteral("A disco"), this);
    btonsale = new QPushButton(QStringLiteral("Sale"), this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->hide();

    // The imputable accounts of the year, the ones a cash book is asked for.
    for (const ChartChoice& account : imputableAccounts(bd_.session(), process.year()))
        lboxcuenta->addItem(qs(account.code + ";" + account.description), qs(account.code));
    // The first account added was selected by the combo box itself; this clears it so that the
    // window opens without one. It stands before the connections, so no reading is set off.
    lboxcuenta->setCurrentIndex(-1);

    connect(lboxcuenta, &QComboBox::currentIndexChanged, this, &Tformlibrocaja::readLines);
    connect(editdesde, &QDateEdit::dateChanged, this, &Tformlibrocaja::readLines);
    connect(edithasta, &QDateEdit::dateChanged, this, &Tformlibrocaja::readLines);
    connect(btonaplanilla, &QPushButton::clicked, this, &Tformlibrocaja::fillMemo);
    connect(BitBtn1, &QPushButton::clicked, this, &Tformlibrocaja::saveToDisk);
    connect(btonsale, &QPushButton::clicked, this, &QWidget::close);

    auto* choice = new QFormLayout;
    choice->addRow(QStringLiteral("Cuenta"), lboxcuenta);
    choice->addRow(QString(), lbelcuenta);
    choice->addRow(QStringLiteral("&Desde"), editdesde);
    choice->addRow(QStringLiteral("&Hasta"), edithasta);
    choice->addRow(QString(), cboxlineapago);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btonaplanilla, BitBtn1, btonsale})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);
    layout->addWidget(grid, 2);
    layout->addWidget(memo, 1);
    resize(900, 600);
}

// The selection signal runs readLines, so the caller need not read the lines itself. An unknown
// code gives false and changes nothing.
bool Tformlibrocaja::chooseAccount(const QString& code) {
    const int index = lboxcuenta->findData(code);
    if (index < 0)
        return false;
    lboxcuenta->setCurrentIndex(index);
    return true;
}

void Tformlibrocaja::readLines() {
    const QString code = lboxcuenta->currentData().toString();
    // Emptied before the reading, so that after an error the grid is blank and does not show
    // another account's lines under the new name. With no account selected the code is empty and
    // nothing is read.
    rows_.clear();
    runShowingErrors(this, [&] {
        if (!code.isEmpty())
            rows_ = readCashBookRows(bd_.session(), bd_.state().process.year(), code.toStdString(),
                                     engineDate(editdesde->date()), engineDate(edithasta->date()));
    });
    // The entries read "code;description": from "1101;Caja" the label takes "Caja". The cut is at
    // the first semicolon, so later ones stay in the description; with no account selected the
    // label is empty.
    const int at = lboxcuenta->currentText().indexOf(QLatin1Char(';'));
    lbelcuenta->setText(at < 0 ? QString() : lboxcuenta->currentText().mid(at + 1));
    const QStringList headings{"Cuenta", "Descuenta",   "Fecha", "Tipo",
                               "Folio",  "Descripcion", "Debe",  "Haber"};
    // clear() removes the headings as well as the cells, so they are set again each time, after
    // the column count they depend on.
    grid->clear();
    grid->setColumnCount(static_cast<int>(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const CashBookRow& row = rows_[static_cast<std::size_t>(r)];
        // The cells follow the order of the headings, eight of each; a new column has to be added
        // to both, and the alignment test below goes by position.
        const QString cells[] = {qs(row.cuenta),
                                 qs(row.descuenta),
                                 row.fecha ? qs(common::dateToText(*row.fecha)) : QString(),
                                 qs(row.tipo),
                                 amountText(row.folio),
                                 qs(row.descripcion),
                                 amountText(row.debe),
                                 amountText(row.haber)};
        for (int c = 0; c < static_cast<int>(headings.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Column 4 is the folio, 6 and 7 are the debit and credit amounts.
            if (c == 4 || c >= 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it when it is cleared or
            // destroyed.
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
}

// Works on the rows already in memory and does not read the movements again. The check box is
// looked at only here, so ticking it has no effect until the next "A CVS". The old records are
// dropped first, so an error leaves both the memo and records_ empty.
void Tformlibrocaja::fillMemo() {
    memo->show();
    memo->clear();
    records_.clear();
    const store::SpecialAccounts& accounts = parameters_.accounts;
    runShowingErrors(this, [&] {
        records_ = cashBookRecords(bd_.session(), rows_,
                                   {accounts.suppliers, accounts.customers, accounts.fees},
                                   cboxlineapago->isChecked());
    });
    QStringList lines;
    for (const std::string& record : records_)
        lines << qs(record);
    // The joined text is for display; the file is written from records_, not from the memo.
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tformlibrocaja::saveToDisk() {
    output::FileDialogRequest request;
    request.mode = output::FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("Libro de Caja");
    request.defaultSuffix = QStringLiteral("csv");
    request.nameFilters = QStringList{QStringLiteral("CSV (*.csv)")};
    request.proposedName = QStringLiteral("librocaja");
    const std::optional<QString> chosen = output::chooseFile(this, request);
    // Cancelling the dialog writes nothing and leaves the memo as it is.
    if (!chosen)
        return;
    const std::filesystem::path file = chosen->toStdString();
    // The memo is hidden only after the file has been written; on an error it stays, and the
    // records are kept for another try. The message names the folder, not the file.
    if (runShowingErrors(this, [&] { writeCashBookFile(file, records_); })) {
        ui::showInformation(this,
                            qs(std::string(kCashBookSavedMessage) + file.parent_path().string()));
        memo->hide();
    }
}

} // namespace tesela::ledgers
