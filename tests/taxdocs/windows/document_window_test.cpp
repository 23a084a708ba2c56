// What the document windows share, driven through the sales window: an item's cells as they are
// left (an account the chart lacks, the cost centre and expense item the account refuses, the
// next row), the pick lists of F4 on a cell (an auxiliary written as the line rules read it) and
// the chart given back as it was after its list, also when a filter is refused.
#include "forms/tformlista.h"
#include "platform/db/error.h"
#include "platform/db/table.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/windows/scoped_table_filter.h"
#include "taxdocs/windows/tformventas.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/taxdocs/taxdocs_fixture.h"
#include "tests/taxdocs/windows/window_typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

enum Column { kCuenta, kDescripcion, kCentroCosto, kItemGasto };

class DocumentWindowTest : public common::testing::PrintingFixture, public TaxDocsBook {
protected:
    DocumentWindowTest() {
        execute("UPDATE ctas2024 SET TipoCuenta = 'CLIENTES' WHERE Cuenta = '1.01.003'", {});
        bd.Ventas().open();
        window.setModalRunner([](QDialog&) { return 0; });
        window.ingresa();
        type(window.editrut, QString::fromLatin1(kCustomerRut));
        type(window.editnumero, QStringLiteral("7"));
        type(window.editneto, QStringLiteral("1000"));
        type(window.editiva, window.editiva->text()); // the total, so that the items open
        window.detalles();
    }
    ~DocumentWindowTest() override { window.cancela(false); }

    void typeCell(int column, const QString& text) {
        window.griditems->setItem(0, column, new QTableWidgetItem(text));
    }
    QString cell(int column) const { return window.griditems->trimmedCellText(0, column); }

    // F4 on the cell, the first row of the list it opens accepted.
    void pickWithF4(int column) {
        QTimer::singleShot(0, &window, [] {
            if (auto* list = qobject_cast<forms::Tformlista*>(QApplication::activeModalWidget()))
                list->acceptButton()->click();
        });
        window.griditems->setCurrentCell(0, column);
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(window.griditems, &f4);
        output::testing::processEvents();
    }

    store::CompanyParameters parameters;
    output::testing::MessageLog boxes;
    Tformventas window{bd, parameters, supervisor, printer};
};

TEST_F(DocumentWindowTest, AnUnknownAccountIsRefusedAndEmptied) {
    boxes.asked.clear();
    typeCell(kCuenta, QStringLiteral("9.99.999"));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts().back(), QString::fromUtf8(kAccountUndefined));
    EXPECT_EQ(cell(kCuenta), QString());
    EXPECT_EQ(window.griditems->rowCount(), 1) << "no next row for a refused account";
}

TEST_F(DocumentWindowTest, TheAnalysisCellsFollowTheLinesAccount) {
    struct Case {
        const char* account;
        QString keptCostCentre;
        QString keptItem;
    };
    for (const Case& c : {Case{kSalesAccount, QString(), QString()},
                          Case{kExpenseAccount, QStringLiteral("ADM"), QStringLiteral("LUZ")}}) {
        typeCell(kCuenta, QString::fromLatin1(c.account));
        typeCell(kCentroCosto, QStringLiteral("ADM"));
        typeCell(kItemGasto, QStringLiteral("LUZ"));
        EXPECT_EQ(cell(kCentroCosto), c.keptCostCentre) << c.account;
        EXPECT_EQ(cell(kItemGasto), c.keptItem) << c.account;
    }
    EXPECT_EQ(window.griditems->rowCount(), 2) << "an account on the last row opens the next";
}

TEST_F(DocumentWindowTest, F4ListsWhatTheCellsAccountAsksFor) {
    struct Case {
        const char* account;
        int column;
        QString chosen;
    };
    const Case cases[] = {
        {kExpenseAccount, kCentroCosto, QStringLiteral("ADM")},
        {kExpenseAccount, kItemGasto, QStringLiteral("LUZ")},
        {kSalesAccount, kCentroCosto, QString()}, // the account asks for none: no list
        // The auxiliary's RUT padded to 13, then its name.
        {"1.01.003", kDescripcion, QStringLiteral("76.543.210-3 FERRETERIA EL PERNO")},
    };
    for (const Case& c : cases) {
        window.griditems->setItem(0, c.column, nullptr);
        typeCell(kCuenta, QString::fromLatin1(c.account));
        pickWithF4(c.column);
        EXPECT_EQ(cell(c.column), c.chosen) << c.account << " column " << c.column;
    }
}

TEST_F(DocumentWindowTest, TheChartIsGivenBackAsItWasAfterItsList) {
    db::Table& chart = bd.Cuentas();
    chart.setFilterText("TipoCuenta = 'CLIENTES'");
    chart.setFiltered(true);
    pickWithF4(kCuenta);
    EXPECT_EQ(cell(kCuenta), QStringLiteral("1.01.001")) << "the first account that takes lines";
    EXPECT_EQ(chart.filterText(), "TipoCuenta = 'CLIENTES'");
    EXPECT_TRUE(chart.filtered());

    EXPECT_THROW(ScopedTableFilter(chart, "Cuenta = = "), db::EngineError);
    EXPECT_EQ(chart.filterText(), "TipoCuenta = 'CLIENTES'");
    EXPECT_TRUE(chart.filtered());
    chart.setFiltered(false);
}

} // namespace
