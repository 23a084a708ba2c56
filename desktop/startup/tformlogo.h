#pragma once
// The "Autores" window: program name, version and date, the current date and time, and a
// gauge. At start-up it is the splash that shows progress, without its button; from the main
// menu it is shown modally with "&Acepta" to close it.

#include <QDateTime>
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tesela::desktop {

class Tformlogo : public QDialog {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit Tformlogo(QWidget* parent = nullptr, Clock clock = &QDateTime::currentDateTime);

    // During start-up the gauge shows and the button is hidden; otherwise the reverse (the
    // default).
    void setStartupMode(bool startup);

    QProgressBar* gauge() const { return Gauge1; }
    QLabel* dateLabel() const { return lbelfecha; }
    QPushButton* exitButton() const { return btonsale; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showCurrentDateTime();

    Clock clock_;
    QProgressBar* Gauge1 = nullptr;
    QLabel* lbelfecha = nullptr;
    QPushButton* btonsale = nullptr;
};

} // namespace tesela::desktop
