/*
 * Offers the auxiliary types in a list and prints the auxiliaries of the one chosen. The button
 * leads to imprime, which hands the selected text to printType; that method can also be called
 * directly, as it needs nothing from the list. The database and the printer are held by reference
 * and must outlive the window.
 */
#include "registers/windows/tformauxiliares.h"

#include "output/listing/tlistadofacil.h"
#include "platform/ui/error_report.h"
#include "registers/auxiliar_listing.h"
#include "registers/register_kinds.h"
#include "registers/windows/register_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::registers {

Tformauxiliares::Tformauxiliares(store::TBD& bd, common::LinePrinter& printer, QWidget* parent)
    : Tformform(parent), bd_(bd), printer_(printer) {
    setObjectName("formauxiliares");
    setOwnScreenReference(qtText(kAuxiliariesListingModule));
    setWindowTitle(QStringLiteral("Auxiliares"));
    cboxtipo = new QComboBox;
    cboxtipo->setObjectName("cboxtipo");
    // The items are the type strings themselves, because imprime passes the selected text on as
    // the type.
    for (std::string_view type : kAuxiliaryTypes)
        cboxtipo->addItem(qtText(type));
    auto* label = new QLabel(QStringLiteral("&Tipo de Auxiliar"));
    // The buddy gives the label's mnemonic a target: Alt+T moves the focus to the list.
    label->setBuddy(cboxtipo);
    btonimprime = new QPushButton(QStringLiteral("&Imprime"));
    btonimprime->setObjectName("btonimprime");
    btonimprime->setAutoDefault(false);
    connect(btonimprime, &QPushButton::clicked, this, &Tformauxiliares::imprime);
    auto* leave = new QPushButton(QStringLiteral("&Sale"));
    leave->setObjectName("btonsale");
    leave->setAutoDefault(false);
    connect(leave, &QPushButton::clicked, this, &QWidget::close);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(cboxtipo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btonimprime);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

// Whatever the listing throws is reported here, since an exception must not escape from a slot
// into the Qt event loop.
void Tformauxiliares::printType(std::string_view type) {
    try {
        output::Tlistadofacil listing(printer_);
        printAuxiliaries(bd_, listing, type);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformauxiliares::imprime() {
    printType(cboxtipo->currentText().toStdString());
}

} // namespace tesela::registers
