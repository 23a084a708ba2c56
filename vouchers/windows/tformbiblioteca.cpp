/*
 * Browses the library folders of the process year and opens the copy picked there. The constructor
 * builds the widgets and then fills the folder tree. A change of the tree's current item refills
 * the list of copies, and a double click or the view button hands the current copy to the viewer.
 * The texts of the tree and list items are passed on as folder and copy names, so they must stay
 * exactly as they were read.
 */
#include "vouchers/windows/tformbiblioteca.h"

#include "common/config/program_state.h"
#include "platform/db/session.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_library.h"
#include "vouchers/voucher_view.h"
#include "vouchers/windows/voucher_viewer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tesela::vouchers {

namespace biblioteca_window {

QPushButton* makeButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then press
    // it; this leaves Enter to the window.
    button->setAutoDefault(false);
    return button;
}

} // namespace biblioteca_window

Tformbiblioteca::Tformbiblioteca(store::TBD& bd, common::LinePrinter& printer,
                                 common::CurrentUser user, QWidget* parent)
    : Tformform(parent), bd_(bd), printer_(printer), user_(std::move(user)) {
    setObjectName("formbiblioteca");
    setWindowTitle(QStringLiteral("Biblioteca"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    build();
    refreshFolders();
}

void Tformbiblioteca::build() {
    using biblioteca_window::makeButton;
    lbelselecciona = new QLabel(QStringLiteral("Selecciona ( aaaamm  ) Año mes "));
    lbelselecciona->setObjectName("lbelselecciona");
    treecarpetas = new QTreeWidget;
    treecarpetas->setObjectName("treecarpetas");
    treecarpetas->setHeaderHidden(true);
    treecarpetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treecarpetas->setSelectionMode(QAbstractItemView::SingleSelection);
    listarchivos = new QListWidget;
    listarchivos->setObjectName("listarchivos");
    listarchivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listarchivos->setSelectionMode(QAbstractItemView::SingleSelection);
    listarchivos->setViewMode(QListView::ListMode);
    btonver = makeButton(QStringLiteral("Ver Ciomprobante"), "btonver");
    btonsale = makeButton(QStringLiteral("Sale"), "btonsale");

    auto* folders = new QVBoxLayout;
    folders->addWidget(lbelselecciona);
    folders->addWidget(treecarpetas, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(folders, 1);
    lists->addWidget(listarchivos, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btonver);
    buttons->addWidget(btonsale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    connect(treecarpetas, &QTreeWidget::currentItemChanged, this, &Tformbiblioteca::showMonth);
    connect(listarchivos, &QListWidget::itemDoubleClicked, this, &Tformbiblioteca::viewCopy);
    connect(btonver, &QPushButton::clicked, this, &Tformbiblioteca::viewCopy);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::reject);
}

std::filesystem::path Tformbiblioteca::companyFolder() const {
    return bd_.session().resolveFolder(store::databases::kContabilidad);
}

std::optional<std::string> Tformbiblioteca::chosenMonth() const {
    const QTreeWidgetItem* item = treecarpetas->currentItem();
    // Months are children of the year row. An item without a parent is the year itself and chooses
    // nothing, so showMonth leaves the list empty and viewCopy does nothing.
    if (item == nullptr || item->parent() == nullptr)
        return std::nullopt;
    return item->text(0).toStdString();
}

void Tformbiblioteca::refreshFolders() {
    treecarpetas->clear();
    listarchivos->clear();
    const int year = bd_.state().process.year();
    auto* root = new QTreeWidgetItem(treecarpetas, {QString::number(year)});
    for (const std::string& month : libraryMonthFolders(companyFolder(), year))
        new QTreeWidgetItem(root, {QString::fromStdString(month)});
    root->setExpanded(true);
}

void Tformbiblioteca::showMonth() {
    // Emptied before the month is looked at, so that neither the year row nor a folder that fails
    // to read leaves the previous month's copies on show.
    listarchivos->clear();
    const auto month = chosenMonth();
    if (!month)
        return;
    try {
        const auto folder = libraryYearFolder(companyFolder(), bd_.state().process.year()) / *month;
        for (const std::string& name : libraryNames(bd_.session(), folder))
            listarchivos->addItem(QString::fromStdString(name));
    } catch (const std::exception&) {
        ui::reportCurrentException(this);
    }
}

void Tformbiblioteca::viewCopy() {
    const QListWidgetItem* item = listarchivos->currentItem();
    const auto monthName = chosenMonth();
    if (item == nullptr || !monthName)
        return;
    const std::string name = item->text().toStdString();
    // Names beginning with Z are the analysis half of a copy. Only the lines name opens the
    // voucher, so the user is asked to click that one instead.
    if (name.starts_with('Z')) {
        ui::showInformation(this, QStringLiteral("Debe pinchar Comprobante. Este es un análisis "));
        return;
    }
    try {
        // The folder name is split back into its parts: "202403" gives year 2024 and month 3. A
        // name that cannot be read so opens nothing and shows no message.
        const auto month = readLibraryMonthName(*monthName);
        if (!month)
            return;
        const auto folder = libraryYearFolder(companyFolder(), month->year) / *monthName;
        // The user goes along because the viewer can write the copy back, and runModal_ because a
        // caller may have set its own way of showing the viewer.
        openLibraryViewer(bd_, printer_,
                          viewLibraryCopy(bd_, folder, month->year, month->month, name), user_,
                          this, runModal_);
    } catch (const std::exception&) {
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::vouchers
