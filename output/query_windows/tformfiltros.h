#pragma once
// Tformfiltros, "Filtros": builds a filter for the dataset of a data source by double-clicking
// field names ("&Campos") and operators ("&Operadores") into the condition ("&Condición", also
// shown as one line in "&Lista"), with "Case Sensitive" and "No Partial Compare". "Aplica" sets
// the filter through the engine's filter parser and closes; a condition the engine refuses is
// shown and the window stays open. Shown modally, one per use.

#include "output/query/filter_builder.h"

#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace tesela::ui {
class DataSource;
}

namespace tesela::output {

class Tformfiltros : public QDialog {
    Q_OBJECT
public:
    explicit Tformfiltros(ui::DataSource* source, QWidget* parent = nullptr);

    // The condition's lines as they stand (for the caller's memo).
    std::vector<std::string> conditionLines() const { return builder_.conditionLines(); }
    const query::FilterBuilder& builder() const { return builder_; }

    QListWidget* ListBox1 = nullptr;  // "&Campos"
    QListWidget* ListBox2 = nullptr;  // "&Operadores"
    QPlainTextEdit* Memo1 = nullptr;  // "&Condición"
    QComboBox* ComboBox1 = nullptr;   // "&Lista"
    QCheckBox* cboxcase = nullptr;    // "Case Sensitive"
    QCheckBox* cboxpartial = nullptr; // "No Partial Compare"
    QPushButton* btonaplica = nullptr;
    QPushButton* btonlimpia = nullptr;
    QPushButton* btoncierra = nullptr;

public slots:
    void aplica();
    void limpia();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fieldChosen(QListWidgetItem* item);
    void operatorChosen(QListWidgetItem* item);
    void memoChanged();
    void comboChanged(const QString& text);
    void showBuilder();

    ui::DataSource* source_;
    query::FilterBuilder builder_;
    bool syncing_ = false;
};

// The filter window as the table browser "Planilla de Información" takes it: shown modally over
// the data source, returning the condition's lines afterwards.
QStringList showFilterWindow(ui::DataSource& source, QWidget* parent);

} // namespace tesela::output
