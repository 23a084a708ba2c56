#pragma once
// Tformespere, "Espere un Poco": shows the title of the listing being drawn with a gauge, and
// lets the user stop it with "Detiene Proceso". Each step of the listing lets the window
// handle pending messages, so the click is seen while the listing runs.

#include "common/printing/listing_progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tesela::common {

class Tformespere : public QDialog, public ListingProgress {
    Q_OBJECT
public:
    explicit Tformespere(QWidget* parent = nullptr);

    void begin(std::string_view title) override;
    void step() override;
    bool shouldContinue() const override { return continue_; }
    void end() override;

    QLabel* lbeltitulo = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* btondetiene = nullptr;

public slots:
    // "Detiene Proceso": the listing stops at its next record.
    void stop();

protected:
    // Closing the window or pressing Escape asks for the stop as well; the window stays until
    // the listing has ended.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr qint64 kEventsEveryMs = 40;
    QElapsedTimer sinceEvents_;
    bool continue_ = true;
};

} // namespace tesela::common
