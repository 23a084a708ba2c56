#pragma once
// A label that tells when it is clicked ("PINCHE AQUI" of the table tool).

#include <QLabel>

namespace tesela::output {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tesela::output
