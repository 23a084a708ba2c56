/*
 * Collects a folio range and a digit count and passes them, with the printer and the audit, to
 * printFoliatedSheets; the window stays open afterwards, ready for another run.
 */
#include "ledgers/windows/tformfolios.h"

#include "ledgers/folio.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tesela::ledgers {

Tformfolios::Tformfolios(store::TBD& bd, common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), printer_(printer) {
    setObjectName(QStringLiteral("formfolios"));
    setWindowTitle(QStringLiteral("Imprime Hojas Foliadas"));
    // The range is set before the value, because a new spin box spans 0 to 99 and would cut a
    // larger value down.
    auto spin = [this](const char* name, int minimum, int maximum, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(minimum, maximum);
        box->setValue(value);
        return box;
    };
    // The limit of 999999999 is nine digits long and still fits an int, which is what a spin box
    // holds.
    spindesde = spin("spindesde", 1, 999999999, 1);
    spinhasta = spin("spinhasta", 1, 999999999, 1);
    // The starting 7 has to lie between the two constants, or the spin box would move it to the
    // nearer one. With 7 digits, folio 234 is printed as 0000234.
    spindigito = spin("spindigito", kMinFolioDigits, kMaxFolioDigits, 7);
    btonacepta = new QPushButton(QStringLiteral("&Acepta"), this);
    btonSale = new QPushButton(QStringLiteral("&Sale"), this);
    connect(btonacepta, &QPushButton::clicked, this, &Tformfolios::printSheets);
    connect(btonSale, &QPushButton::clicked, this, &QWidget::close);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Folio desde"), spindesde);
    form->addRow(QStringLiteral("Folio hasta"), spinhasta);
    form->addRow(QString(), new QLabel(QStringLiteral("( ambos inclusive )"), this));
    form->addRow(QStringLiteral("Número de dígitos"), spindigito);
    form->addRow(QString(), new QLabel(QStringLiteral("Ejemplo : 7  es  0000234"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonacepta);
    buttons->addWidget(btonSale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
}

// Both ends are printed, so 5 to 7 means three sheets and 1 to 1, the starting values, a single
// one. An error raised while printing is shown over this window.
void Tformfolios::printSheets() {
    runShowingErrors(this, [&] {
        printFoliatedSheets(printer_, spindesde->value(), spinhasta->value(), spindigito->value(),
                            &bd_.audit());
    });
}

} // namespace tesela::ledgers
