#pragma once
// A one-line label that never widens its window: a text longer than the room it gets is cut
// with "…" at its end, and the whole text stays in the tooltip. For labels that show names of
// any length (a company's 150-character Razón Social).

#include <QLabel>

namespace tesela::ui {

class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString fullText_;
};

} // namespace tesela::ui
