#pragma once
// Tformlista, the pick list of the entry windows: an account, a cost centre, an expense item, a
// fixed asset or an auxiliary is chosen from a list ("&Acepta", also a double click or Enter on
// the list; "&Cancela"). Over a dataset of the caller the list only shows it; for the kinds its
// caption names ("PROVEEDORES", "CLIENTES", "HONORARIOS", "PERSONAL", "OTROS", "CONTROL",
// "ACTIVOFIJO") it builds the list itself, with the order "Orden" and the filter "Filtro :".

#include "forms/pick_list_kind.h"
#include "forms/tformform.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QHideEvent;

namespace tesela::db {
class DataSet;
class Query;
class Session;
class Table;
} // namespace tesela::db
namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::forms {

class Tformlista : public Tformform {
    Q_OBJECT
public:
    // The session reaches the registers of the selected company when a kind is listed.
    explicit Tformlista(db::Session& session, QWidget* parent = nullptr);
    ~Tformlista() override;

    // The caller's dataset as it stands (already filtered or ordered by the caller), showing
    // the fields of `listFields` ("Cuenta;Descripcion"); the key is `keyField`. No order, no
    // filter.
    void listDataSet(db::DataSet& data, const QString& caption, std::string_view listFields,
                     std::string_view keyField);
    // The list of the kind the caption names; false (and nothing listed) for a caption the pick
    // list does not know.
    bool listKind(const QString& caption);

    void setOrder(PickListOrder order);
    PickListOrder order() const { return order_; }
    void setFilterText(const QString& text);
    // "&Ingresa": what adds an entry to the register listed; disabled while none is given.
    void setInsertAction(std::function<void()> action);

    // Shows the window modally; the key of the row chosen, or nothing after "&Cancela".
    std::optional<std::string> choose();
    // A field of the row chosen by the last "&Acepta" (empty when none or not listed).
    std::string chosenValue(std::string_view fieldName) const;
    const std::optional<std::string>& chosenKey() const { return chosenKey_; }

    // The rows now listed, for the caller that wants more of the row under the cursor.
    db::DataSet* listedDataSet() const;
    ui::DataGrid* list() const { return lboxlista; }
    QWidget* orderPanel() const { return pnelorden; }
    QWidget* filterPanel() const { return pnelfiltro; }
    QRadioButton* rutOrderButton() const { return rbrut; }
    QRadioButton* nameOrderButton() const { return rbnombre; }
    QLineEdit* filterEdit() const { return editfiltro; }
    QPushButton* searchButton() const { return btonbuscar; }
    QPushButton* acceptButton() const { return btonacepta; }
    QPushButton* cancelButton() const { return btoncancela; }
    QPushButton* insertButton() const { return btoningresa; }

    bool handleEnter(QWidget* focused) override;

public slots:
    void search(); // "&Buscar" and a change of order: the kind's list again
    void acepta();
    void cancela();
    void ingresa();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void showKindPanels(bool shown);
    void listQuery();
    void listAuxiliaries();
    void releaseOwnRows();
    void takeChosenRow();
    std::string databaseOf(const std::string& table) const;

    db::Session& session_;
    std::optional<PickListKind> kind_;
    PickListOrder order_ = PickListOrder::Nombre;
    std::string keyField_;
    std::string listFields_;
    std::unique_ptr<db::Query> query_;
    std::unique_ptr<db::Table> auxiliaries_;
    std::function<void()> insertAction_;
    std::optional<std::string> chosenKey_;
    std::map<std::string, std::string> chosenRow_; // by lower-case field name

    ui::DataSource* dslista = nullptr;
    ui::DataGrid* lboxlista = nullptr;
    QWidget* pnelorden = nullptr;
    QRadioButton* rbrut = nullptr;
    QRadioButton* rbnombre = nullptr;
    QWidget* pnelfiltro = nullptr;
    QLineEdit* editfiltro = nullptr;
    QPushButton* btonbuscar = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;
    QPushButton* btoningresa = nullptr;
};

} // namespace tesela::forms
