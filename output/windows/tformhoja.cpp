/*
 * Builds the window that shows the lines of a spreadsheet reading and lists them on a printer on
 * request. The constructor keeps the lines in lines_ and fills the list from there, so the printed
 * report and the window hold the same text.
 */
#include "output/windows/tformhoja.h"

#include "output/listing/read_report_listing.h"
#include "platform/ui/error_report.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::output {

Tformhoja::Tformhoja(std::vector<std::string> lines, common::LinePrinter* printer, QWidget* parent)
    : QDialog(parent), lines_(std::move(lines)), printer_(printer) {
    setObjectName("formhoja");
    setWindowTitle(QStringLiteral("Procesando"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Created without a parent: adding the widgets to the dialog's layout below makes them its
    // children, which then die with it.
    lboxlineas = new QListWidget;
    lboxlineas->setObjectName("lboxlineas");
    for (const std::string& line : lines_) {
        lboxlineas->addItem(QString::fromStdString(line));
    }
    btonimprime = new QPushButton(QStringLiteral("&Imprime"));
    btonimprime->setObjectName("btonimprime");
    btonimprime->setEnabled(printer_ != nullptr);
    btoncierra = new QPushButton(QStringLiteral("&Cierra"));
    btoncierra->setObjectName("btoncierra");
    btoncierra->setDefault(true);
    connect(btonimprime, &QPushButton::clicked, this, &Tformhoja::print);
    connect(btoncierra, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonimprime);
    buttons->addWidget(btoncierra);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lboxlineas);
    layout->addLayout(buttons);
    resize(460, 300);
}

void Tformhoja::print() {
    // Repeats the test that disables the button, because this public slot can also be called
    // directly.
    if (printer_ == nullptr) {
        return;
    }
    // An exception must not leave a slot and enter Qt's event loop, so a failed listing ends as an
    // error report over this window.
    try {
        printReadReport(*printer_, lines_);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::output
