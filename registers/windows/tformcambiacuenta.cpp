/*
 * Lets the user pick two accounts from the chart and moves the year's entries from the first to
 * the second. The grid is only a picker: each choice button checks the current account, stores its
 * code in from_ or to_ and shows it beside the button. cambiar then checks the pair, asks for
 * confirmation and calls reassignAccount. The chart is attached when the window is shown and
 * detached in the destructor.
 */
#include "registers/windows/tformcambiacuenta.h"

#include "platform/db/table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "registers/reassign_account.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace cambiacuenta_window {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QPushButton* makeButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Read-only and out of the focus order, so the text changes only through showChoice and keeps
// matching the stored code.
QLineEdit* makeChoice(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace cambiacuenta_window

Tformcambiacuenta::Tformcambiacuenta(store::TBD& bd, common::CurrentUser user, QWidget* parent)
    : Tformform(parent), bd_(bd), user_(std::move(user)) {
    setObjectName("formcambiacuenta");
    setWindowTitle(QStringLiteral("Importar Información"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    build();
}

Tformcambiacuenta::~Tformcambiacuenta() {
    // The grid leaves the source and the source leaves the chart before Qt deletes the child
    // objects, so nothing here still follows a table that belongs to the database.
    gridcuentas->setDataSource(nullptr);
    dscuentas->setDataSet(nullptr);
}

void Tformcambiacuenta::build() {
    dscuentas = new ui::DataSource(this);
    dscuentas->setAutoEdit(false);
    gridcuentas = new ui::DataGrid;
    gridcuentas->setObjectName("gridcuentas");
    gridcuentas->setDataSource(dscuentas);
    std::vector<ui::GridColumn> columns = ui::columnsFor("Cuenta;Descripcion");
    // Index 1 is Descripcion because of the order in the string above; reordering the fields would
    // put this title on another column.
    columns[1].title = QStringLiteral("Descripción");
    gridcuentas->setColumns(std::move(columns));
    gridcuentas->setReadOnly(true);
    gridcuentas->setAllowAppend(false);
    gridcuentas->setAllowDelete(false);

    btoncuentaorigen =
        cambiacuenta_window::makeButton(QStringLiteral("Cuenta a cambiar"), "btoncuentaorigen");
    editorigen = cambiacuenta_window::makeChoice("editorigen");
    btoncuentanueva =
        cambiacuenta_window::makeButton(QStringLiteral("Se llamará"), "btoncuentanueva");
    editnueva = cambiacuenta_window::makeChoice("editnueva");
    lbelnota = new QLabel(QStringLiteral("Solo se cambiarán los comprobantes y análisis"));
    lbelnota->setObjectName("lbelnota");
    btoncambiar = cambiacuenta_window::makeButton(QStringLiteral("&Cambiar"), "btoncambiar");
    btonsale = cambiacuenta_window::makeButton(QStringLiteral("&Sale"), "btonsale");

    auto* choices = new QFormLayout;
    choices->addRow(btoncuentaorigen, editorigen);
    choices->addRow(btoncuentanueva, editnueva);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btoncambiar);
    buttons->addStretch(1);
    buttons->addWidget(btonsale);
    auto* right = new QVBoxLayout;
    right->addLayout(choices);
    right->addWidget(lbelnota);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(gridcuentas, 3);
    layout->addLayout(right, 2);
    resize(960, 600);

    connect(btoncuentaorigen, &QPushButton::clicked, this,
            &Tformcambiacuenta::takeAccountToReplace);
    connect(btoncuentanueva, &QPushButton::clicked, this, &Tformcambiacuenta::takeReplacement);
    connect(btoncambiar, &QPushButton::clicked, this, &Tformcambiacuenta::cambiar);
    connect(btonsale, &QPushButton::clicked, this, &QWidget::close);
}

void Tformcambiacuenta::showEvent(QShowEvent* event) {
    Tformform::showEvent(event);
    // The year's chart, as it is when the window comes to the front.
    dscuentas->setDataSet(&bd_.Cuentas());
}

// An inactive or empty chart gives an empty code, which still goes through the check. A refusal is
// reported here and returned as an empty string, so the callers need no error handling of their
// own.
std::string Tformcambiacuenta::imputableGridAccount() {
    db::Table& chart = bd_.Cuentas();
    const std::string code =
        chart.active() && !chart.isEmpty() ? chart.field("Cuenta").asString() : std::string();
    try {
        checkReassignableAccount(bd_, code);
        return code;
    } catch (...) {
        ui::reportCurrentException(this);
        return {};
    }
}

// Shows the code and description as found in the chart, for example "1101  Caja" for code 1101
// described as Caja. A code that is not found clears the edit.
void Tformcambiacuenta::showChoice(QLineEdit* edit, const std::string& code) {
    const auto account = store::findAccount(bd_.Cuentas(), code);
    edit->setText(account ? cambiacuenta_window::qs(account->code) + QStringLiteral("  ") +
                                cambiacuenta_window::qs(account->description)
                          : QString());
}

// A refused account leaves the earlier choice and its text as they were. The code is moved into
// from_ first, so the text must be looked up with from_ and not with the local string.
void Tformcambiacuenta::takeAccountToReplace() {
    if (std::string code = imputableGridAccount(); !code.empty()) {
        from_ = std::move(code);
        showChoice(editorigen, from_);
    }
}

void Tformcambiacuenta::takeReplacement() {
    if (std::string code = imputableGridAccount(); !code.empty()) {
        to_ = std::move(code);
        showChoice(editnueva, to_);
    }
}

void Tformcambiacuenta::cambiar() {
    try {
        // The pair is checked before the question, so the user is not asked about a change that
        // would be refused. Answering No leaves without touching anything, and "LISTO" appears
        // only when the reassignment returned without throwing. Both choices remain afterwards, so
        // pressing again checks the same pair anew.
        checkReassignment(bd_, from_, to_);
        if (!ui::askYesNo(this, QString::fromUtf8(kReassignQuestion)))
            return;
        (void)reassignAccount(bd_, user_, from_, to_);
        ui::showInformation(this, QStringLiteral("LISTO"));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::registers
