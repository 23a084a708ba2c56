/*
 * Draws the sample cheque from a fixed table that ties each text to a grid row and to a position
 * in the layout. The setters only store their value and ask for a repaint; paintEvent then reads
 * both, so a change shows at the next paint.
 */
#include "payments/windows/cheque_sample.h"

#include <QPaintEvent>
#include <QPainter>

namespace tesela::payments {

namespace {

constexpr double kScale = 0.5;

// The member pointer lets one loop read any position from the current layout.
struct SampleText {
    int row; // of the layout grid
    store::ChequePosition store::ChequeLayout::*position;
    const char* text;
};

// The rows start at 2, so highlighting row 0 or 1 turns no text red.
constexpr SampleText kTexts[] = {
    {2, &store::ChequeLayout::amount, " 11.520.-"},
    {3, &store::ChequeLayout::city, "Santiago"},
    {4, &store::ChequeLayout::day, "10"},
    {5, &store::ChequeLayout::month, "Agosto"},
    {6, &store::ChequeLayout::year, "1999"},
    {7, &store::ChequeLayout::payee, "Juan Pérez González"},
    {8, &store::ChequeLayout::amountInWords, "Once mil quinientos veinte pesos"},
    {9, &store::ChequeLayout::amountInWords2, " ******************* "},
    {10, &store::ChequeLayout::toTheOrderOf, "la orden de"},
    {11, &store::ChequeLayout::toBearer, "O al portador"},
};

} // namespace

ChequeSample::ChequeSample(QWidget* parent) : QWidget(parent) {
    setMinimumSize(420, 180);
}

void ChequeSample::setLayout(const store::ChequeLayout& layout) {
    layout_ = layout;
    update();
}

void ChequeSample::setHighlighted(int row) {
    highlighted_ = row;
    update();
}

void ChequeSample::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // The outline is drawn one pixel beyond the rectangle's width and height, so it is shrunk to
    // stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(6, 14, QStringLiteral("Ejemplo de Cheque"));
    for (const SampleText& sample : kTexts) {
        const store::ChequePosition& at = layout_.*(sample.position);
        painter.setPen(sample.row == highlighted_ ? Qt::red : Qt::blue);
        // The added 30 keeps the texts below the title: column 100, row 40 gives x 50 and a
        // baseline at y 50.
        painter.drawText(QPointF(at.column * kScale, 20 + at.row * kScale + 10),
                         QString::fromUtf8(sample.text));
    }
}

} // namespace tesela::payments
