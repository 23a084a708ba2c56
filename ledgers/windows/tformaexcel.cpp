/*
 * Shows the voucher lines of one account between two dates and hands the grid that holds them to a
 * spreadsheet export. The account list is filled from the chart, and a change of account or date
 * runs selectLines, which passes the code and both dates to AccountLines. No line is copied into
 * the grid here: it reads the data module's ItContables table through a DataSource, so whatever is
 * selected on that table is what the user sees. The dialog borrows both tables from the data
 * module, so the destructor has to detach the grid before the selection is undone.
 */
#include "ledgers/windows/tformaexcel.h"

#include "common/config/program_state.h"
#include "output/windows/grid_export.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/dataset_walk.h"
#include "platform/ui/error_report.h"
#include "store/datamodule/data_module.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::ledgers {

namespace {

constexpr const char* kSheetName = "Libro Mayor";

// The voucher lines as the grid shows them and the spreadsheet receives them.
std::vector<ui::GridColumn> lineColumns() {
    std::vector<ui::GridColumn> columns =
        ui::columnsFor("Fecha;Tipo;Folio;Linea;Descripcion;CentroCosto;Glosa;Documento;Debe;Haber");
    // Paired with the field names above by position, so Descripcion, the fifth, gets 30. The loop
    // is bounded by the columns, so a new field needs its width here too or the read runs past the
    // array.
    const int widths[] = {10, 4, 7, 5, 30, 10, 10, 10, 12, 12};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].widthInChars = widths[i];
    }
    return columns;
}

QDate qdate(const db::Date& date) {
    return QDate(date.year, date.month, date.day);
}

db::Date dbDate(const QDate& date) {
    return db::Date{date.year(), date.month(), date.day()};
}

// Limits the picker to the process year; Qt moves a start date outside that range to the nearest
// limit. The widget has no parent yet and gets one when its layout is installed in the dialog.
QDateEdit* makeDatePicker(const char* name, const common::ProcessPeriod& process,
                          const db::Date& start) {
    auto* picker = new QDateEdit;
    picker->setObjectName(name);
    picker->setLocale(QLocale(QLocale::Spanish, QLocale::Chile));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    picker->setDateRange(QDate(process.year(), 1, 1), QDate(process.year(), 12, 31));
    picker->setDate(qdate(start));
    return picker;
}

} // namespace

// The order matters: reloadAccounts ends in selectLines, which needs both lines_ and the controls
// to exist.
Tformaexcel::Tformaexcel(store::TBD& bd, QWidget* parent) : QDialog(parent), bd_(bd) {
    setObjectName("formaexcel");
    setWindowTitle(QStringLiteral("Libro mayor a Excel"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    lines_ = std::make_unique<AccountLines>(bd_.Cuentas(), bd_.ItContables());
    buildControls();
    reloadAccounts();
}

// This body runs before lines_ is destroyed, while the child widgets are deleted only later by the
// QObject base. Without the two calls they would still be attached to the table at that moment.
Tformaexcel::~Tformaexcel() {
    // The grid lets go of the lines before their order and range are put back.
    grid->setDataSource(nullptr);
    source_->setDataSet(nullptr);
}

void Tformaexcel::buildControls() {
    const common::ProcessPeriod& process = bd_.state().process;

    lboxcuenta = new QComboBox;
    lboxcuenta->setObjectName("lboxcuenta");
    lboxcuenta->setMinimumContentsLength(40);
    lbeldescripcion = new QLabel;
    lbeldescripcion->setObjectName("lbeldescripcion");
    editdesde = makeDatePicker("editdesde", process, process.firstDay());
    edithasta = makeDatePicker("edithasta", process, process.lastDay());

    source_ = new ui::DataSource(&bd_.ItContables(), this);
    grid = new ui::DataGrid;
    grid->setObjectName("grid");
    grid->setDataSource(source_);
    grid->setColumns(lineColumns());
    grid->setReadOnly(true);
    grid->setAllowAppend(false);
    grid->setAllowDelete(false);

    btonplanilla = new QPushButton(QStringLiteral("A &Planilla"));
    btonplanilla->setObjectName("btonplanilla");
    btonsale = new QPushButton(QStringLiteral("&Sale"));
    btonsale->setObjectName("btonsale");

    // Connected after the pickers have received their start dates, so building the dialog selects
    // nothing until reloadAccounts does.
    connect(lboxcuenta, &QComboBox::currentIndexChanged, this, [this] { selectLines(); });
    connect(editdesde, &QDateEdit::dateChanged, this, [this] { selectLines(); });
    connect(edithasta, &QDateEdit::dateChanged, this, [this] { selectLines(); });
    connect(btonplanilla, &QPushButton::clicked, this, &Tformaexcel::exportToSpreadsheet);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);

    auto* choice = new QFormLayout;
    choice->addRow(QStringLiteral("Cuenta"), lboxcuenta);
    choice->addRow(QString(), lbeldescripcion);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Desde")));
    dates->addWidget(editdesde);
    dates->addSpacing(16);
    dates->addWidget(new QLabel(QStringLiteral("Hasta")));
    dates->addWidget(edithasta);
    dates->addStretch();
    choice->addRow(QStringLiteral("Fechas"), dates);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonplanilla);
    buttons->addWidget(btonsale);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(1040, 540);
}

void Tformaexcel::reloadAccounts() {
    // The choice is remembered by code and not by index, since an account added to the chart can
    // shift the positions: index 3 may become 4.
    const QString chosen = account();
    // Holds back the list's signals until the method returns; otherwise clearing and refilling
    // would run selectLines for passing choices. The call at the end makes the one selection
    // needed.
    const QSignalBlocker block(lboxcuenta);
    lboxcuenta->clear();
    db::Table& chart = bd_.Cuentas();
    if (chart.active() && ui::DataSetWalk::canWalk(chart)) {
        try {
            ui::DataSetWalk walk(chart);
            const db::Field code = chart.field("Cuenta");
            const db::Field description = chart.field("Descripcion");
            for (chart.first(); !chart.eof(); chart.next()) {
                const QString text = QString::fromStdString(code.asString());
                // Each item carries its code as data, which account() and chooseAccount() use, and
                // its description as tooltip, which selectLines copies to the label.
                lboxcuenta->addItem(text + QStringLiteral(" - ") +
                                        QString::fromStdString(description.asString()),
                                    text);
                lboxcuenta->setItemData(lboxcuenta->count() - 1,
                                        QString::fromStdString(description.asString()),
                                        Qt::ToolTipRole);
            }
        } catch (...) {
            ui::reportCurrentException(this);
        }
    }
    // Qt makes the first item added to an empty list current, so the choice is always set again. A
    // code that is not found gives -1, which leaves no account chosen.
    lboxcuenta->setCurrentIndex(lboxcuenta->findData(chosen));
    selectLines();
}

QString Tformaexcel::account() const {
    return lboxcuenta->currentIndex() < 0 ? QString() : lboxcuenta->currentData().toString();
}

bool Tformaexcel::chooseAccount(const QString& code) {
    const int index = lboxcuenta->findData(code);
    if (index < 0) {
        return false;
    }
    // The index change emits the signal that runs selectLines; choosing the account that is
    // already current emits nothing and keeps the selection as it is.
    lboxcuenta->setCurrentIndex(index);
    return true;
}

void Tformaexcel::selectLines() {
    const int index = lboxcuenta->currentIndex();
    lbeldescripcion->setText(index < 0 ? QString()
                                       : lboxcuenta->itemData(index, Qt::ToolTipRole).toString());
    try {
        // Runs with an empty code too while no account is chosen.
        lines_->select(account().toStdString(), dbDate(editdesde->date()),
                       dbDate(edithasta->date()));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformaexcel::exportToSpreadsheet() {
    output::exportGridToSpreadsheet(this, *grid, kSheetName);
}

} // namespace tesela::ledgers
