#pragma once
// Tformtablas, the base of the register windows: a title and "&Sale", a grid of the table and
// a data panel on two tabs, the state label, and the "&Ingresa"/"&Elimina" and
// "&Acepta"/"&Cancela" panels. The rights of the login decide what may be done: a row may be
// started, changed or deleted only with the matching right, checked where the action runs
// (the buttons only follow it).

#include "common/access/current_user.h"
#include "forms/tformform.h"
#include "platform/ui/error_report.h"

#include <QString>
#include <exception>

class QCloseEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tesela::db {
class DataSet;
enum class DataSetState;
} // namespace tesela::db

namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::forms {

inline constexpr const char* kInsertingText = "INGRESANDO";
inline constexpr const char* kModifyingText = "MODIFICANDO";
inline constexpr const char* kSaveFailedText =
    "Error en el Ingreso\r\rSeguramente registro ya existe, verifique";
inline constexpr const char* kDeleteQuestion = "¿Seguro desea borrar registro ?";

class Tformtablas : public Tformform {
    Q_OBJECT
public:
    // The rights are those of the login when the window is made.
    explicit Tformtablas(common::CurrentUser user, QWidget* parent = nullptr);
    ~Tformtablas() override;

    // The table the window keeps (`dstabla`); null leaves the window empty.
    void setTable(db::DataSet* table);
    db::DataSet* table() const;
    void setTitle(const QString& title);

    const common::CurrentUser& user() const { return user_; }

    ui::DataSource* dataSource() const { return dstabla; }
    ui::DataGrid* grid() const { return gridtabla; }
    // The tab derived windows fill with their fields.
    QWidget* dataPanel() const { return pneldatos; }
    QTabWidget* pages() const { return pagetablas; }
    QLabel* titleLabel() const { return lbeltitulo; }
    QLabel* stateLabel() const { return lbelestado; }
    QWidget* insertPanel() const { return pnelingresa; }
    QWidget* acceptPanel() const { return pnelacepta; }
    QPushButton* insertButton() const { return btoningresa; }
    QPushButton* deleteButton() const { return btonelimina; }
    QPushButton* acceptButton() const { return btonacepta; }
    QPushButton* cancelButton() const { return btoncancela; }
    QPushButton* exitButton() const { return btonsale; }

public slots:
    // "&Ingresa": a new row at the end of the table.
    virtual void ingresa();
    // "&Acepta": saves the open row, or drops a row left in no state worth saving.
    virtual void acepta();
    // "&Cancela".
    virtual void cancela();
    // "&Elimina": asks, then deletes the current row.
    virtual void elimina();
    // "&Sale".
    virtual void sale();

protected:
    // Runs an action of a button: a refused action shows its message and changes nothing more.
    template <class Action> void run(Action&& action);
    // Runs the check of a field the user leaves. A refused value shows its message once and
    // puts the focus back on the field; an "&Acepta" pressed as part of that leaving (the
    // click that moved the focus) is dropped, because its own checks would show the same
    // message again behind the first.
    template <class Check> void runFieldCheck(QWidget* field, Check&& check);
    // Posts the open row; a refused post (a duplicate key...) raises the save message, while a
    // rule that refuses the row raises its own message.
    virtual void postRow();
    // Follows the table's state: the panels, the label and the rights.
    virtual void onStateChanged(db::DataSetState state);
    void closeEvent(QCloseEvent* event) override;
    // Escape is "&Sale": a pending row is accepted first.
    void leaveByEscape() override { sale(); }

private:
    // "&Acepta" of the button, unless a field check refused the value on the way to it.
    void acceptFromButton();
    // Shows the exception being handled and returns the focus to the field.
    void refuseField(QWidget* field);

    bool fieldMessageShowing_ = false;
    bool fieldJustRefused_ = false;

    void build();
    void showBrowsePanels();
    void showEditPanels(const QString& text);
    void cancelRefusedRow(db::DataSetState state);

    common::CurrentUser user_;
    ui::DataSource* dstabla = nullptr;
    QLabel* lbeltitulo = nullptr;
    QPushButton* btonsale = nullptr;
    QTabWidget* pagetablas = nullptr;
    ui::DataGrid* gridtabla = nullptr;
    QWidget* pneldatos = nullptr;
    QLabel* lbelestado = nullptr;
    QWidget* pnelingresa = nullptr;
    QPushButton* btoningresa = nullptr;
    QPushButton* btonelimina = nullptr;
    QWidget* pnelacepta = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;
};

template <class Action> void Tformtablas::run(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        // An operation abandoned on purpose carries no message and shows nothing.
        if (*error.what() != '\0')
            ui::reportCurrentException(this);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

template <class Check> void Tformtablas::runFieldCheck(QWidget* field, Check&& check) {
    try {
        check();
    } catch (const std::exception& error) {
        if (*error.what() != '\0')
            refuseField(field); // inside the handler: it reports the exception being handled
    } catch (...) {
        refuseField(field);
    }
}

} // namespace tesela::forms
