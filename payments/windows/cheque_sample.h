#pragma once
// "Ejemplo de Cheque": the layout window's drawing of a sample cheque, each text where the
// layout grid places it (at half scale), blue, or red for the row being changed.

#include "store/parameters/cheque_layout.h"

#include <QWidget>

namespace tesela::payments {

class ChequeSample : public QWidget {
    Q_OBJECT
public:
    explicit ChequeSample(QWidget* parent = nullptr);

    void setLayout(const store::ChequeLayout& layout);
    // The grid row (0-based) painted red; -1 for none.
    void setHighlighted(int row);
    int highlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    store::ChequeLayout layout_;
    int highlighted_ = -1;
};

} // namespace tesela::payments
