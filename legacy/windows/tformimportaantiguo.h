#pragma once
// "Importa instalación anterior" (Tformimportaantiguo): the folder of an old installation is
// chosen and its companies brought into this data root, with the log of each step, a progress
// panel with a stop button (a stopped import writes nothing) and the printed summary.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tesela::common {
class LinePrinter;
}

namespace tesela::legacy {

struct LegacyImport;

class Tformimportaantiguo : public QDialog {
    Q_OBJECT

public:
    // A yes/no question (true for yes) and a message, both shown modal; tests replace them.
    using Question = std::function<bool(const QString& text)>;
    using Message = std::function<void(const QString& text)>;

    Tformimportaantiguo(const QString& dataRoot, common::LinePrinter& printer,
                        QWidget* parent = nullptr);
    ~Tformimportaantiguo() override;

    void setQuestion(Question question) { question_ = std::move(question); }
    void setMessage(Message message) { message_ = std::move(message); }

    void examina();
    void importa();
    void detiene();
    void imprime();

    QLineEdit* sourceEdit() const { return origen_; }
    QPlainTextEdit* logView() const { return log_; }
    QPushButton* importButton() const { return importa_; }
    QPushButton* stopButton() const { return detiene_; }
    QPushButton* printButton() const { return imprime_; }
    const LegacyImport* lastImport() const { return result_.get(); }

private:
    bool stepShown(const QString& step);

    QString dataRoot_;
    common::LinePrinter& printer_;
    Question question_;
    Message message_;
    QLineEdit* origen_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QPushButton* importa_ = nullptr;
    QPushButton* detiene_ = nullptr;
    QPushButton* imprime_ = nullptr;
    bool running_ = false;
    bool stopAsked_ = false;
    std::unique_ptr<LegacyImport> result_;
};

} // namespace tesela::legacy
