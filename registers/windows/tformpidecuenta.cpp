/*
 * Lets the user pick one account and leaves the chart positioned on it. choose() restricts the
 * chart, fills the combo from it, runs the dialog and, with the restriction lifted, moves the
 * chart to the chosen code. Each combo item carries its code as user data and its description
 * under a second role, so the selection and the label are read from the combo and not from the
 * chart. fillList() must therefore run while the restriction is in force.
 */
#include "registers/windows/tformpidecuenta.h"

#include "platform/db/table.h"
#include "registers/account_choice.h"
#include "store/datamodule/data_module.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace pidecuenta_window {

constexpr int kListRows = 20;
// Qt::UserRole already holds the code: it is the role addItem, findData and currentData use by
// default.
constexpr int kDescriptionRole = Qt::UserRole + 1;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace pidecuenta_window

Tformpidecuenta::Tformpidecuenta(store::TBD& bd, QWidget* parent) : Tformform(parent), bd_(bd) {
    setObjectName("formpidecuenta");
    setWindowTitle(QStringLiteral("Pide Cuenta Contable"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    build();
}

void Tformpidecuenta::build() {
    lbeltitulo = new QLabel;
    lbeltitulo->setObjectName("lbeltitulo");
    QFont titleFont = lbeltitulo->font();
    titleFont.setBold(true);
    lbeltitulo->setFont(titleFont);
    lboxcuenta = new QComboBox;
    lboxcuenta->setObjectName("lboxcuenta");
    lboxcuenta->setMaxVisibleItems(pidecuenta_window::kListRows);
    lboxcuenta->setMinimumContentsLength(50);
    lbeldescripcion = new QLabel;
    lbeldescripcion->setObjectName("lbeldescripcion");
    btonacepta = new QPushButton(QStringLiteral("&Acepta"));
    btonacepta->setObjectName("btonacepta");
    btonacepta->setDefault(true);
    btoncancela = new QPushButton(QStringLiteral("&Cancela"));
    btoncancela->setObjectName("btoncancela");
    // Without auto-default, focus on this button does not take Enter away from btonacepta.
    btoncancela->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbeltitulo);
    layout->addWidget(lboxcuenta);
    layout->addWidget(lbeldescripcion);
    layout->addLayout(buttons);

    connect(lboxcuenta, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { showDescription(); });
    // With nothing selected the click is ignored and the dialog stays open, so it is not accepted
    // from here without a code.
    connect(btonacepta, &QPushButton::clicked, this, [this] {
        if (!selectedCode().empty())
            accept();
    });
    connect(btoncancela, &QPushButton::clicked, this, &QDialog::reject);
}

void Tformpidecuenta::fillList() {
    lboxcuenta->clear();
    // The account the chart stands on becomes the preselection. A closed or empty chart gives "",
    // which selectAccount() refuses, and the first item is used instead.
    db::Table& chart = bd_.Cuentas();
    const std::string current =
        chart.active() && !chart.isEmpty() ? chart.field("Cuenta").asString() : std::string();
    for (const AccountOption& option : listedAccounts(chart)) {
        lboxcuenta->addItem(pidecuenta_window::qs(option.code) + QStringLiteral("  ") +
                                pidecuenta_window::qs(option.description),
                            pidecuenta_window::qs(option.code));
        lboxcuenta->setItemData(lboxcuenta->count() - 1, pidecuenta_window::qs(option.description),
                                pidecuenta_window::kDescriptionRole);
    }
    if (!selectAccount(current) && lboxcuenta->count() > 0)
        lboxcuenta->setCurrentIndex(0);
    // The signal alone is not enough: adding the first item to the cleared combo already makes
    // index 0 current, before its description is stored. If the selection then stays at 0, no
    // further signal comes and the label would remain blank.
    showDescription();
}

void Tformpidecuenta::showDescription() {
    lbeldescripcion->setText(
        lboxcuenta->currentData(pidecuenta_window::kDescriptionRole).toString());
}

std::string Tformpidecuenta::selectedCode() const {
    return lboxcuenta->currentData().toString().toStdString();
}

bool Tformpidecuenta::selectAccount(const std::string& code) {
    // The code must match an item's data exactly; on a miss the current selection is left as it
    // was.
    const int index = lboxcuenta->findData(pidecuenta_window::qs(code));
    if (code.empty() || index < 0)
        return false;
    lboxcuenta->setCurrentIndex(index);
    return true;
}

std::optional<std::string> Tformpidecuenta::choose(const QString& title) {
    lbeltitulo->setText(title);
    db::Table& chart = bd_.Cuentas();
    // Declared outside the block so that it outlives the restriction, which ends with the block
    // and before moveToAccount() searches the chart.
    std::optional<std::string> chosen;
    {
        ImputableAccountsOnly restriction(chart);
        fillList();
        if (exec() == QDialog::Accepted && !selectedCode().empty())
            chosen = selectedCode();
    }
    if (chosen && !moveToAccount(chart, *chosen))
        chosen.reset(); // gone meanwhile: nothing is chosen rather than another account
    return chosen;
}

} // namespace tesela::registers
