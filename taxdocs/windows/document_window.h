#pragma once
// What the windows of the month's documents share (sales and purchases, fee receipts, daily
// receipts): the page "Menu" with the month's documents and the document's page beside it, the
// item grid and the buttons under the document, "&Acepta" or "&Cancela" as the only ways out
// while a document is open, and the runner that shows a refused rule in a box. A document is
// edited in memory: "&Acepta" stores it whole through the logic, "&Cancela" leaves what is
// stored as it was.

#include "common/access/current_user.h"
#include "forms/tformform.h"
#include "platform/db/value.h"
#include "taxdocs/centralization_documents.h"
#include "taxdocs/windows/item_grid.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::taxdocs {

class DocumentWindow : public forms::Tformform {
    Q_OBJECT
public:
    // Shows a modal window (registers, lists, results): the program's runner, or exec().
    using ModalRunner = std::function<int(QDialog&)>;

    ~DocumentWindow() override;

    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }

    // The document page's buttons, for the menu entries and the tests.
    virtual void detalles() = 0;
    virtual bool acepta() = 0;
    virtual void cancela(bool ask = true) = 0;
    virtual void elimina(bool ask = true) = 0;

    QTabWidget* pagecontrol = nullptr;

    // --- Under the document
    QPushButton* btondetalles = nullptr;
    ItemGrid* griditems = nullptr;
    QLabel* lblcentralizado = nullptr;
    QPushButton* btonelimina = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;

protected:
    // The window titled `title`, with the page "Menu" and the document's page `documentCaption`,
    // both empty: the window places its own controls on them.
    DocumentWindow(const QString& title, const QString& documentCaption, store::TBD& bd,
                   store::CompanyParameters& parameters, common::CurrentUser user,
                   common::LinePrinter& printer, QWidget* parent);

    store::TBD& bd() const { return bd_; }
    store::CompanyParameters& parameters() const { return parameters_; }
    const common::CurrentUser& user() const { return user_; }
    common::LinePrinter& printer() const { return printer_; }
    const ModalRunner& modalRunner() const { return runModal_; }
    int runModal(QDialog& window) const;
    // Runs an action; a user error or an engine failure is shown in a box. False when it failed.
    bool attempt(const std::function<void()>& action);

    QWidget* menuPage() const { return menuPage_; }
    QWidget* documentPage() const { return documentPage_; }
    // A button of the page "Menu" running `action`.
    QPushButton* menuButton(const QString& caption, std::function<void()> action);
    // The page "Menu": the first row of buttons, the second ending with `leave` at the right,
    // and the month's list under them.
    void layOutMenuPage(QHBoxLayout* first, std::initializer_list<QWidget*> second, QWidget* leave,
                        QWidget* list);
    // The buttons every month's window has, enabled as the user's rights allow.
    void enableByRights(QPushButton* ingresa, QPushButton* modifica, QPushButton* fromSheet,
                        QPushButton* deleteMonth) const;
    // Under what the window placed on the document's page (in `documentLayout()`): the row of
    // "&Detalles", the note of the voucher that holds the document and "&Elimina", "&Acepta",
    // "&Cancela" (in this keyboard order, with the item grid between "&Detalles" and
    // "&Elimina"), then the item grid.
    void addDocumentFooter(ItemGridLayout items);
    QVBoxLayout* documentLayout() const { return documentLayout_; }
    QHBoxLayout* documentButtons() const { return documentButtons_; }
    // The page "Menu" while no document is open, the document's page while one is.
    void showDocumentPage(bool open);

    // A document on its page, and one that may change (closing is refused until "&Acepta" or
    // "&Cancela").
    virtual bool documentOnPage() const = 0;
    virtual bool documentMayChange() const { return documentOnPage(); }
    // The month's documents read again into the page "Menu".
    virtual void showMonth() = 0;
    // What the window gives back to the other windows as it closes (the shared dataset).
    virtual void releaseMonth() {}
    // An item row as a cell is left, and the pick list of a cell (F4 or a double click).
    virtual void onItemChanged(int row, int column) = 0;
    void pickForItem(int row, int column);
    // The account column's list: the chart's accounts that take lines.
    virtual std::optional<std::string> chooseItemAccount();
    // The rules every book shares as an item's cell is left: an account the chart lacks is
    // refused in a box and emptied, the cost centre and the expense item the account does not
    // ask for are emptied, and an account on the last row opens the next one. False when the
    // account was refused.
    bool checkItemAccount(int row, int column);

    // The date a new document starts with: today in the process month, else the month's first
    // day.
    db::Date newDocumentDate() const;
    // The process month's documents of `book` into one voucher; true when one was stored.
    bool centralizeProcessMonth(CentralizedBook book);
    // The user's rights to delete the whole month (a UserError when one is missing).
    void requireMonthDeletion() const;
    // Asks for the spreadsheet, reads it with `run` (the lines of its report), shows the month
    // again and lists what went in and what not. Nothing when no file was chosen.
    void importSpreadsheet(
        const QString& title,
        const std::function<std::vector<std::string>(const std::filesystem::path&)>& run);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    common::CurrentUser user_;
    common::LinePrinter& printer_;
    ModalRunner runModal_;
    QWidget* menuPage_ = nullptr;
    QWidget* documentPage_ = nullptr;
    QVBoxLayout* documentLayout_ = nullptr;
    QHBoxLayout* documentButtons_ = nullptr;
};

} // namespace tesela::taxdocs
