/*
 * Imports rows from another company's folder into the open company. The user picks a kind, a
 * company and a year; conecta opens them as source_, showRows lists the rows inside the range, and
 * importa passes the keys that are both shown and marked to importRows. shown_ ties grid rows to
 * source rows and is filled only while source_ is open, so a non-empty shown_ means that source_
 * can be read. Marks are held by key and not by grid row, which lets them outlive a refill of the
 * grid. A new kind or company goes through closeSource, after which conecta has to run again.
 */
#include "maintenance/windows/tformimportar.h"

#include "common/config/program_state.h"
#include "maintenance/company_import.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::maintenance {

namespace {

// The position here is the radio button's id, the value of kind_ and, through kindAt, the
// ImportKind value, so the order has to follow that enum: position 2, "Clientes", becomes
// static_cast<ImportKind>(2).
constexpr std::array<const char*, 6> kKinds = {"Plan de Cuentas", "Centros de Costos", "Clientes",
                                               "Proveedores",     "Personal",          "Otros"};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

ImportKind kindAt(int index) {
    return static_cast<ImportKind>(index);
}

// The button is created without a parent; it gets one from the layout, at once or when that layout
// is itself placed in a widget. Auto-default is turned off because Enter would otherwise press a
// QPushButton of a QDialog, and one of these starts the import.
QPushButton* button(QLayout* layout, const QString& caption) {
    auto* push = new QPushButton(caption);
    push->setAutoDefault(false);
    layout->addWidget(push);
    return push;
}

} // namespace

Tformimportar::Tformimportar(store::TBD& bd, std::function<std::string()> accountMask,
                             QWidget* parent)
    : QDialog(parent), bd_(bd), accountMask_(std::move(accountMask)) {
    setObjectName("Tformimportar");
    setWindowTitle(QStringLiteral("Importar Información"));
    auto* layout = new QHBoxLayout(this);
    auto* controls = new QVBoxLayout;
    layout->addLayout(controls);

    auto* tablas = new QGroupBox(QStringLiteral("&Tablas"));
    auto* tablasColumn = new QVBoxLayout(tablas);
    tablas_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kKinds[i]));
        tablas_->addButton(radio, static_cast<int>(i));
        tablasColumn->addWidget(radio);
    }
    // Agrees with the initial kind_ of 0. setChecked does not emit idClicked, so chooseKind is not
    // needed for this first choice.
    tablas_->button(0)->setChecked(true);
    controls->addWidget(tablas);

    auto* empresa = new QGroupBox(QStringLiteral("&Empresa"));
    auto* empresaColumn = new QVBoxLayout(empresa);
    cboxempresa = new QComboBox;
    editano = new QSpinBox;
    editano->setRange(1900, 2199);
    editano->setGroupSeparatorShown(false);
    empresaColumn->addWidget(cboxempresa);
    empresaColumn->addWidget(editano);
    auto* conectaButton = button(empresaColumn, QStringLiteral("&Conecta "));
    controls->addWidget(empresa);

    range_ = new QGroupBox(QStringLiteral("&Rango"));
    auto* rangeColumn = new QVBoxLayout(range_);
    auto* startRow = new QHBoxLayout;
    auto* startButton = button(startRow, QStringLiteral("Inicio"));
    lbelinicio = new QLabel;
    startRow->addWidget(lbelinicio);
    rangeColumn->addLayout(startRow);
    auto* endRow = new QHBoxLayout;
    auto* endButton = button(endRow, QStringLiteral("Fin"));
    lbelfin = new QLabel;
    endRow->addWidget(lbelfin);
    rangeColumn->addLayout(endRow);
    auto* desactiva = new QGroupBox(QStringLiteral("&Desactiva Rango"));
    auto* wholeButton = button(new QVBoxLayout(desactiva), QStringLiteral("Todo el archivo"));
    rangeColumn->addWidget(desactiva);
    controls->addWidget(range_);

    marks_ = new QGroupBox(QStringLiteral("&Los Considera a"));
    auto* marksColumn = new QVBoxLayout(marks_);
    auto* allButton = button(marksColumn, QStringLiteral("Todos "));
    auto* noneButton = button(marksColumn, QStringLiteral("Ninguno"));
    controls->addWidget(marks_);
    auto* importaButton = button(controls, QStringLiteral("&Importa"));
    controls->addStretch();
    auto* saleButton = button(controls, QStringLiteral("&Sale"));

    gridorigen = new QTableWidget;
    gridorigen->setObjectName("gridorigen");
    gridorigen->setColumnCount(3);
    gridorigen->setHorizontalHeaderLabels(
        {QStringLiteral("Considerar"), QStringLiteral("Código"), QStringLiteral("Descripción")});
    gridorigen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridorigen->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridorigen->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see a key press before the grid uses it for its own search and navigation.
    gridorigen->installEventFilter(this);
    layout->addWidget(gridorigen, 1);

    connect(tablas_, &QButtonGroup::idClicked, this, &Tformimportar::chooseKind);
    // activated is emitted only for a choice made by the user, so filling or changing the list
    // from code does not close the source.
    connect(cboxempresa, &QComboBox::activated, this, &Tformimportar::chooseCompany);
    connect(conectaButton, &QPushButton::clicked, this, &Tformimportar::conecta);
    connect(startButton, &QPushButton::clicked, this, &Tformimportar::rangeStart);
    connect(endButton, &QPushButton::clicked, this, &Tformimportar::rangeEnd);
    connect(wholeButton, &QPushButton::clicked, this, &Tformimportar::wholeFile);
    connect(allButton, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(noneButton, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(importaButton, &QPushButton::clicked, this, &Tformimportar::importa);
    connect(saleButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(gridorigen, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { toggleRow(row); });
    fillCompanies();
    editano->setValue(bd_.state().process.year());
}

// Defined here and not in the header because destroying source_ needs the complete ImportSource,
// which the header only forward declares.
Tformimportar::~Tformimportar() = default;

void Tformimportar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on return from the minimized
    // state; skipping it keeps a size the user has chosen since.
    if (!event->spontaneous())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// "Empresa;Rut" of the register, with the alias each one's folder is taken from.
void Tformimportar::fillCompanies() {
    cboxempresa->clear();
    aliases_.clear();
    db::Connection& root = bd_.session().database(store::databases::kEmpresas).connection();
    db::Statement companies =
        root.prepare("SELECT Empresa, Rut, Alias FROM Empresas ORDER BY Empresa");
    // A column that does not hold a string, such as a null, is read as empty text, where std::get
    // alone would throw.
    const auto textAt = [&companies](int column) {
        const db::Value value = companies.column(column);
        return std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                          : std::string();
    };
    while (companies.step()) {
        cboxempresa->addItem(text(textAt(0) + ";" + textAt(1)));
        // Grows in step with the combo box: conecta uses the index of the chosen entry to find its
        // alias, so both need the same order and length.
        aliases_.push_back(textAt(2));
    }
}

// Forgets all that belongs to the open source. Range limits and marks are keys or names of that
// source's rows, so keeping them would select unrelated rows in the next one.
void Tformimportar::closeSource() {
    source_.reset();
    shown_.clear();
    marked_.clear();
    start_.clear();
    end_.clear();
    lbelinicio->clear();
    lbelfin->clear();
    gridorigen->setRowCount(0);
}

void Tformimportar::chooseKind(int kind) {
    kind_ = kind;
    // A click has already checked the button; this covers a call from code. The null test handles
    // a kind that has no button.
    if (QAbstractButton* radio = tablas_->button(kind); radio && !radio->isChecked())
        radio->setChecked(true);
    closeSource();
}

void Tformimportar::chooseCompany(int) {
    closeSource();
}

// Opens the chosen source and shows it. The old one is closed first, so a failure leaves an empty
// grid and a null source_, on which the other actions do nothing.
void Tformimportar::conecta() {
    closeSource();
    const int company = cboxempresa->currentIndex();
    // currentIndex is -1 when the register gave no companies.
    if (company < 0 || company >= static_cast<int>(aliases_.size()))
        return;
    try {
        const common::ProgramState& state = bd_.state();
        const auto folder =
            importSourceFolder(state.companiesRoot, aliases_[static_cast<std::size_t>(company)],
                               state.companyFolder());
        // source_ is assigned only once the constructor has succeeded. Its kind stays equal to
        // kind_ from here on, since chooseKind closes the source whenever it sets kind_.
        source_ = std::make_unique<ImportSource>(folder, kindAt(kind_), editano->value());
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    // The whole chart is imported: neither range nor marks apply to it.
    const bool chart = kindAt(kind_) == ImportKind::Chart;
    range_->setEnabled(!chart);
    marks_->setEnabled(!chart);
    showRows();
}

// Kinds with an auxiliary type are limited by name, the others by key. Both limits are inclusive
// and an empty one is open. The comparison is by bytes: from "Bravo" to "Molina" takes "Castro"
// but not "castro", because lower case sorts after upper case.
bool Tformimportar::inRange(const std::string& key, const std::string& name) const {
    const std::string& value = auxiliaryTypeOf(kindAt(kind_)).empty() ? key : name;
    return (start_.empty() || value >= start_) && (end_.empty() || value <= end_);
}

// Rebuilds shown_ and the grid together. If only source rows 1 and 3 are in range, shown_ is {1,
// 3} and grid row 1 stands for source row 3; code that starts from a grid row has to go through
// shown_.
void Tformimportar::showRows() {
    shown_.clear();
    gridorigen->setRowCount(0);
    if (!source_)
        return;
    const auto& rows = source_->rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (inRange(rows[i].key, rows[i].name))
            shown_.push_back(static_cast<int>(i));
    gridorigen->setRowCount(static_cast<int>(shown_.size()));
    for (int row = 0; row < static_cast<int>(shown_.size()); ++row) {
        const SourceRow& source = rows[static_cast<std::size_t>(shown_[row])];
        // Taken from marked_ on each refill, so a row that left the range and comes back still has
        // its "S".
        const bool mark = marked_.contains(source.key);
        gridorigen->setItem(row, 0, new QTableWidgetItem(mark ? QStringLiteral("S") : QString()));
        gridorigen->setItem(row, 1, new QTableWidgetItem(text(source.key)));
        gridorigen->setItem(row, 2, new QTableWidgetItem(text(source.name)));
    }
}

// Has to return the same field that inRange compares, name or key. With no current row it returns
// an empty string, which opens that end of the range.
std::string Tformimportar::rangeKeyOfCurrentRow() const {
    const int row = gridorigen->currentRow();
    if (!source_ || row < 0 || row >= static_cast<int>(shown_.size()))
        return {};
    const SourceRow& source = source_->rows()[static_cast<std::size_t>(shown_[row])];
    return auxiliaryTypeOf(kindAt(kind_)).empty() ? source.key : source.name;
}

// The limit is picked among the rows on show, so picking a row can only narrow the range;
// wholeFile opens it again.
void Tformimportar::rangeStart() {
    start_ = rangeKeyOfCurrentRow();
    lbelinicio->setText(text(start_));
    showRows();
}

void Tformimportar::rangeEnd() {
    end_ = rangeKeyOfCurrentRow();
    lbelfin->setText(text(end_));
    showRows();
}

void Tformimportar::wholeFile() {
    start_.clear();
    end_.clear();
    lbelinicio->clear();
    lbelfin->clear();
    showRows();
}

// Works on the shown rows only: marks on rows outside the range stay as they are, and count again
// once those rows are shown.
void Tformimportar::markAll(bool mark) {
    if (!source_)
        return;
    for (int index : shown_) {
        const std::string& key = source_->rows()[static_cast<std::size_t>(index)].key;
        if (mark)
            marked_.insert(key);
        else
            marked_.erase(key);
    }
    showRows();
}

void Tformimportar::toggleRow(int row) {
    if (!source_ || row < 0 || row >= static_cast<int>(shown_.size()) ||
        kindAt(kind_) == ImportKind::Chart)
        return;
    const std::string& key = source_->rows()[static_cast<std::size_t>(shown_[row])].key;
    // erase returns 0 when the key was not marked, and only then is it inserted. key refers to the
    // source row, not to the set's element, so it stays valid after the erase.
    if (!marked_.erase(key))
        marked_.insert(key);
    gridorigen->item(row, 0)->setText(marked_.contains(key) ? QStringLiteral("S") : QString());
}

// Any character but a blank typed on the marks column marks the row.
bool Tformimportar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridorigen && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = gridorigen->currentRow();
        // Keys without text, such as the arrows, fall through to the grid. The row test also
        // covers a closed source, because shown_ is empty then.
        if (gridorigen->currentColumn() == 0 && !key->text().trimmed().isEmpty() && row >= 0 &&
            row < static_cast<int>(shown_.size()) && kindAt(kind_) != ImportKind::Chart) {
            marked_.insert(source_->rows()[static_cast<std::size_t>(shown_[row])].key);
            gridorigen->item(row, 0)->setText(QStringLiteral("S"));
            // Consumes the key, so that the grid does not also search for the typed character and
            // move the current row.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tformimportar::importa() {
    if (!source_)
        return;
    // Calling an empty std::function throws, so a dialog built without accountMask uses an empty
    // mask.
    ImportOptions options{editano->value(), accountMask_ ? accountMask_() : std::string(), false,
                          bd_.today()};
    // Only the shown marked rows go.
    std::set<std::string> chosen;
    for (int index : shown_) {
        const std::string& key = source_->rows()[static_cast<std::size_t>(index)].key;
        if (marked_.contains(key))
            chosen.insert(key);
    }
    try {
        // Inside the try, so that a failure of the voucher check is reported like one of the
        // import. Answering no returns before importRows has run.
        if (source_->kind() == ImportKind::Chart && yearHasVouchers(bd_, options.year)) {
            if (!ui::askYesNo(this, QStringLiteral("El año %1 tiene comprobantes. Las cuentas que "
                                                   "ya existen conservan sus totales mensuales. "
                                                   "¿Importa el plan de cuentas?")
                                        .arg(options.year)))
                return;
            options.keepMonthlyColumns = true;
        }
        const ImportOutcome outcome = importRows(bd_, *source_, chosen, options);
        ui::showInformation(this, QStringLiteral("Importación terminada: %1 agregados, %2 "
                                                 "actualizados")
                                      .arg(outcome.appended)
                                      .arg(outcome.updated));
    } catch (...) {
        ui::reportCurrentException(this);
    }
    // marked_ is not cleared, so the same rows are still marked after the import, whether it
    // succeeded or failed.
    showRows();
}

} // namespace tesela::maintenance
