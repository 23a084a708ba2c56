#pragma once
// Tformbiblioteca, "Biblioteca": the voucher library of the process year. The month folders of
// company folder/biblioteca/<year> on the left, the sorted copies of the chosen month on the
// right (each copy's lines name and its "Z" analysis name, as they were always listed), both
// read-only. "Ver Ciomprobante" shows the chosen copy in the viewer, where "RECUPERA " can write
// it back; "Sale" closes.

#include "common/access/current_user.h"
#include "forms/tformform.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

class Tformbiblioteca : public forms::Tformform {
    Q_OBJECT
public:
    Tformbiblioteca(store::TBD& bd, common::LinePrinter& printer, common::CurrentUser user,
                    QWidget* parent = nullptr);

    // Shows the viewer of a copy (exec() unless set: tests look at the viewer instead).
    void setRunModal(std::function<int(QDialog&)> runModal) { runModal_ = std::move(runModal); }

    // The month folder chosen ("202403"), if any.
    std::optional<std::string> chosenMonth() const;

    QLabel* lbelselecciona = nullptr;
    QTreeWidget* treecarpetas = nullptr;
    QListWidget* listarchivos = nullptr;
    QPushButton* btonver = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    // Re-reads the month folders of the process year.
    void refreshFolders();
    void showMonth();
    void viewCopy();

private:
    void build();
    std::filesystem::path companyFolder() const;

    store::TBD& bd_;
    common::LinePrinter& printer_;
    common::CurrentUser user_;
    std::function<int(QDialog&)> runModal_;
};

} // namespace tesela::vouchers
