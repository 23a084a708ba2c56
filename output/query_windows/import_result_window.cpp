/*
 * Shows the given lines in a list with one button that closes the dialog. The constructor fills
 * the list once, and lines() reads the texts back from it, so the list widget is the only copy
 * kept.
 */
#include "output/query_windows/import_result_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::output {

ImportResultWindow::ImportResultWindow(const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("formresultadoimportacion"));
    setWindowTitle(QStringLiteral("Resultado de la importación"));
    lboxresultado = new QListWidget(this);
    lboxresultado->setObjectName(QStringLiteral("lboxresultado"));
    for (const auto& line : lines)
        lboxresultado->addItem(QString::fromStdString(line));
    btoncierra = new QPushButton(QStringLiteral("&Cierra"), this);
    btoncierra->setObjectName(QStringLiteral("btoncierra"));
    // Closing by this button ends the dialog as accepted; there is nothing to cancel.
    connect(btoncierra, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    // The stretch comes first and pushes the button to the right edge.
    buttons->addStretch();
    buttons->addWidget(btoncierra);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lboxresultado);
    layout->addLayout(buttons);
    resize(640, 360);
}

QStringList ImportResultWindow::lines() const {
    QStringList out;
    for (int i = 0; i < lboxresultado->count(); ++i)
        out << lboxresultado->item(i)->text();
    return out;
}

} // namespace tesela::output
