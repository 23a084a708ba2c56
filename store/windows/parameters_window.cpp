/*
 * Shows the parameters of the current company on six tabs and saves them group by group. The
 * show...() methods fill the controls from parameters_ and state_, and the ...FromControls()
 * methods build the settings structures back from them. The "Actualiza" buttons pass such a
 * structure to a save function through save(), which turns the expected errors into messages and
 * reports the saved group to the audit sink. Controls are filled only after the tabs are built,
 * and leeempresa() loads a company and then fills them again. The account picker, the income
 * accounts and the message and audit sinks are optional callbacks.
 */
#include "store/windows/parameters_window.h"

#include "common/config/file_access_error.h"
#include "common/config/program_state.h"
#include "common/core/error_display.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_load.h"
#include "store/parameters/company_parameters_save.h"
#include "store/parameters/owner_name.h"
#include "store/parameters/withholding_rates.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tesela::store {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string textOf(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// The lines of a memo as the old list controls counted them: a final line break does not
// start another line, and an empty memo has none.
std::vector<std::string> linesOf(const QPlainTextEdit* memo) {
    // For example "A\nB\n" gives A and B, "A\n\n" gives A and an empty line, and a lone "\n" gives
    // no lines.
    auto text = memo->toPlainText();
    if (text.endsWith('\n'))
        text.chop(1);
    std::vector<std::string> lines;
    if (text.isEmpty())
        return lines;
    for (const auto& line : text.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

// The text gets no final line break, so linesOf() reads the same lines back; the exception is a
// list of one empty line, which comes back as no lines.
void setLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList list;
    for (const auto& line : lines)
        list << qs(line);
    memo->setPlainText(list.join('\n'));
}

QPlainTextEdit* makeMemo(QWidget* parent, const QString& name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    // Tab moves on to the next control instead of being typed into a list entry.
    memo->setTabChangesFocus(true);
    // Without wrapping, one line on screen is one entry of the list.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// A cell that was never filled has no item, as in a row just added with "&Suma Líneas", and counts
// as empty text.
std::string cellText(const QTableWidget* grid, int row, int column) {
    const auto* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// Document types are upper case as they are typed or pasted.
void keepUpperCase(QPlainTextEdit* memo) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const auto text = memo->toPlainText();
        const auto upper = text.toUpper();
        if (text == upper)
            return;
        // setPlainText() sends the cursor to the start, so its position is kept and restored;
        // otherwise typing a lower case letter would throw the user back to the first line.
        const auto position = memo->textCursor().position();
        // Keeps the replacement from raising textChanged again and running this handler inside
        // itself.
        const QSignalBlocker blocker(memo);
        memo->setPlainText(upper);
        auto cursor = memo->textCursor();
        // Upper-casing can change the length ("ß" becomes "SS"), so the position is limited to the
        // end of the new text; setPosition() does not accept one beyond it.
        cursor.setPosition(std::min<qsizetype>(position, upper.size()));
        memo->setTextCursor(cursor);
    });
}

// Shared by showBanks() and bankRowsFromControls(), so the grid is read back in the order it was
// filled.
constexpr int kCodeColumn = 0;
constexpr int kDescriptionColumn = 1;

} // namespace

// Both arguments are kept by reference and must outlive the window. The tabs are built first, then
// the signals of the tab control are connected, and showParameters() comes last because it writes
// to controls of every tab.
TFormparametros::TFormparametros(CompanyParameters& parameters, common::ProgramState& state,
                                 QWidget* parent)
    : QWidget(parent), parameters_(parameters), state_(state) {
    setObjectName("Formparametros");
    setWindowTitle("Parámetros");

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Nombre Propietario", this));
    editnombre_ = makeEdit(this, "editnombre");
    top->addWidget(editnombre_, 1);
    auto* ownerButton = addButton("btonnombre", "Actualiza Nombre Propietario");
    top->addWidget(ownerButton);
    top->addStretch();
    auto* exitButton = addButton("btonsale", "&Sale");
    top->addWidget(exitButton);
    layout->addLayout(top);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl1");
    pages_->addTab(buildAccountingTab(), "Contabilidad");
    pages_->addTab(buildBanksTab(), "Tabla de Bancos");
    pages_->addTab(buildInvoiceAccountsTab(), "Cuentas Facturas");
    // The index is kept so that the window opens on this tab wherever it stands in the order;
    // otherwise the first one added would be current.
    const int parametersTab = pages_->addTab(buildParametersTab(), "Parámetros");
    pages_->addTab(buildFactorsTab(), "Factores");
    // The page is remembered because currentChanged below compares against it to know when the
    // account list is needed.
    incomeStatementPage_ = buildIncomeStatementTab();
    pages_->addTab(incomeStatementPage_, "Estados de Resultados");
    pages_->setCurrentIndex(parametersTab);
    layout->addWidget(pages_, 1);

    connect(ownerButton, &QPushButton::clicked, this, [this] {
        // The field and the signal use the name as saveOwnerName() returned it, and both are
        // inside the action: if saving throws, nobody is told of a new name.
        save("Nombre Propietario", [this] {
            const auto name = saveOwnerName(state_, textOf(editnombre_));
            editnombre_->setText(qs(name));
            emit ownerNameChanged(qs(name));
        });
    });
    // Hiding keeps the window object and its controls, so it can be shown again without being
    // rebuilt.
    connect(exitButton, &QPushButton::clicked, this, &QWidget::hide);
    // Connected after the tabs were added and the first one chosen, so construction does not ask
    // for the accounts. From then on they are read again each time the page comes to the front.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int) {
        if (pages_->currentWidget() == incomeStatementPage_)
            refreshIncomeAccounts();
    });

    resize(820, 560);
    showParameters();
}

// The button starts as a child of the window and moves to its page when a layout there takes it.
// The object name matters: keyPressEvent() finds "btonsale" by it.
QPushButton* TFormparametros::addButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* TFormparametros::addAccountEdit(QFormLayout* form, const QString& caption,
                                           const QString& name) {
    // The form must already be installed on its widget, because the row takes that widget as its
    // parent.
    auto* row = new QWidget(form->parentWidget());
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* edit = makeEdit(row, name);
    edit->setMaximumWidth(260); // account codes are short
    auto* pick = new QToolButton(row);
    // Drops the leading "edit" of the name, so "editbanco" gives "btonpickbanco"; names passed in
    // must start with those four letters.
    pick->setObjectName("btonpick" + name.mid(4));
    pick->setText("...");
    pick->setToolTip("Busca en el Plan de Cuentas");
    // Stays disabled until setAccountPicker() supplies a picker; pickButtons_ is the list it goes
    // through to enable them.
    pick->setEnabled(false);
    rowLayout->addWidget(edit, 1);
    rowLayout->addWidget(pick);
    rowLayout->addStretch();
    form->addRow(caption, row);
    pickButtons_.push_back(pick);
    // Each button remembers its own edit, so one handler serves all the account rows.
    connect(pick, &QToolButton::clicked, this, [this, edit] { pickAccountInto(edit); });
    return edit;
}

// The page is created without a parent and belongs to the tab control once addTab() takes it. Two
// of its groups, the document types and the account codes, write to different parts of
// parameters_, so each group has its own button.
QWidget* TFormparametros::buildAccountingTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* types = new QGroupBox("Tipos de Documentos", page);
    auto* typesLayout = new QGridLayout(types);
    tipodoc_ = makeMemo(types, "tipodoc");
    // Connected before any text is shown, so document types loaded from the parameters are put in
    // upper case as well as those typed.
    keepUpperCase(tipodoc_);
    typesLayout->addWidget(tipodoc_, 0, 0, 4, 1);
    typesLayout->addWidget(new QLabel("% I.L.A.", types), 0, 1);
    editila_ = makeEdit(types, "editila");
    typesLayout->addWidget(editila_, 1, 1);
    editilaventas_ = makeCheckBox(types, "editilaventas", "ILA en las ventas");
    typesLayout->addWidget(editilaventas_, 2, 1);
    auto* saveTypes = addButton("BitBtn1", "&Actualiza");
    typesLayout->addWidget(saveTypes, 3, 1);
    grid->addWidget(types, 0, 0);

    auto* accounts = new QGroupBox("Cuentas Contables", page);
    auto* accountsForm = new QFormLayout(accounts);
    editivadebito_ = addAccountEdit(accountsForm, "IVA Debito", "editivadebito");
    editivacredito_ = addAccountEdit(accountsForm, "IVA Crédito", "editivacredito");
    editutilidad_ = addAccountEdit(accountsForm, "Utilidad/Perdida", "editutilidad");
    edithonorarios_ = addAccountEdit(accountsForm, "Retención 2º Categoría", "edithonorarios");
    editboletas_ = addAccountEdit(accountsForm, "Boletas Ventas a Clientes", "editboletas");
    editsboletas_ = addAccountEdit(accountsForm, "Ventas Sin Boletas", "editsboletas");
    edithonventas_ = addAccountEdit(accountsForm, "Retención Bol. Hon. Ventas", "edithonventas");
    auto* saveAccounts = addButton("BitBtn4", "&Actualiza");
    accountsForm->addRow(saveAccounts);
    grid->addWidget(accounts, 0, 1, 2, 1);

    auto* totals = new QGroupBox("Titulos totales Estado de resultados", page);
    auto* totalsLayout = new QGridLayout(totals);
    memo1_ = makeMemo(totals, "Memo1");
    totalsLayout->addWidget(memo1_, 0, 0, 3, 1);
    cboxnivel2_ = makeCheckBox(totals, "cboxnivel2", "Totales Nivel 2");
    totalsLayout->addWidget(cboxnivel2_, 0, 1);
    auto* saveTotals = addButton("BitBtn5", "&Actualiza");
    totalsLayout->addWidget(saveTotals, 2, 1);
    grid->addWidget(totals, 1, 0);

    auto* receipts = new QGroupBox("Tipos de Boletas de Ventas", page);
    auto* receiptsLayout = new QHBoxLayout(receipts);
    memoboletas_ = makeMemo(receipts, "memoboletas");
    receiptsLayout->addWidget(memoboletas_, 1);
    auto* saveReceipts = addButton("Button1", "&Actualiza");
    receiptsLayout->addWidget(saveReceipts, 0, Qt::AlignBottom);
    grid->addWidget(receipts, 2, 0, 1, 2);

    // After a successful save the group is shown again from parameters_, so the user sees what was
    // kept. After a failure the typed text stays for correction. The company folder is asked for
    // at the click, so it is that of the company then in state_.
    connect(saveTypes, &QPushButton::clicked, this, [this] {
        if (save("Tipos de Documentos", [this] {
                saveDocumentSettings(state_.companyFolder(), parameters_, documentsFromControls());
            }))
            showDocuments();
    });
    // accountsFromControls() also reads the "Cuentas Facturas" tab, so this button saves the
    // accounts typed there too. The audit entry names only this group.
    connect(saveAccounts, &QPushButton::clicked, this, [this] {
        save("Cuentas Contables", [this] {
            escribeempresa(state_.companyFolder(), parameters_, accountsFromControls());
        });
    });
    connect(saveTotals, &QPushButton::clicked, this, [this] {
        if (save("Titulos totales Estado de resultados", [this] {
                saveClassTotalTitles(state_.companyFolder(), parameters_,
                                     classTotalsFromControls());
            }))
            showClassTotals();
    });
    connect(saveReceipts, &QPushButton::clicked, this, [this] {
        if (save("Tipos de Boletas de Ventas", [this] {
                saveReceiptTypes(state_.companyFolder(), parameters_, linesOf(memoboletas_));
            }))
            showReceiptTypes();
    });
    return page;
}

// The grid starts without rows; showBanks() gives it at least one. Adding and removing lines
// changes only the grid, and parameters_ is not touched until "&Actualiza".
QWidget* TFormparametros::buildBanksTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    gridbancos_ = new QTableWidget(0, 2, page);
    gridbancos_->setObjectName("gridbancos");
    gridbancos_->setHorizontalHeaderLabels({"Código", "Descripción"});
    gridbancos_->horizontalHeader()->setStretchLastSection(true);
    gridbancos_->setColumnWidth(kCodeColumn, 140);
    layout->addWidget(gridbancos_, 1);

    auto* example = new QLabel("Ejemplo:   Código  BCH   Descripción  BANCO DE CHILE.   Se "
                               "graban las líneas hasta la primera sin código o sin descripción.",
                               page);
    example->setObjectName("lbelejemplo");
    example->setWordWrap(true);
    layout->addWidget(example);

    auto* buttons = new QHBoxLayout;
    auto* addRow = addButton("btonsuma", "&Suma Líneas");
    auto* removeRow = addButton("btonresta", "&Resta Líneas");
    auto* saveBanksButton = addButton("BitBtn9", "&Actualiza");
    buttons->addWidget(addRow);
    buttons->addWidget(removeRow);
    buttons->addStretch();
    buttons->addWidget(saveBanksButton);
    layout->addLayout(buttons);

    connect(addRow, &QPushButton::clicked, this,
            [this] { gridbancos_->insertRow(gridbancos_->rowCount()); });
    connect(removeRow, &QPushButton::clicked, this, [this] {
        // With three rows the button can be used twice; the last row stays so there is somewhere
        // to type.
        if (gridbancos_->rowCount() > 1) // the grid always keeps one data row
            gridbancos_->removeRow(gridbancos_->rowCount() - 1);
    });
    connect(saveBanksButton, &QPushButton::clicked, this, [this] {
        if (save("Tabla de Bancos", [this] {
                saveBanks(state_.companyFolder(), parameters_, bankRowsFromControls());
            }))
            showBanks();
    });
    return page;
}

QWidget* TFormparametros::buildInvoiceAccountsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    auto* formHolder = new QWidget(page);
    // The layout is installed before the first addAccountEdit(), which asks the form for its
    // parent widget.
    formHolder->setLayout(form);
    editclientes_ = addAccountEdit(form, "Clientes", "editclientes");
    editproveedores_ = addAccountEdit(form, "Proveedores", "editproveedores");
    editdetventas_ = addAccountEdit(form, "Detalle de Ventas", "editdetventas");
    editbanco_ = addAccountEdit(form, "Banco", "editbanco");
    editctahonorarios_ = addAccountEdit(form, "Honorarios", "editctahonorarios");
    editimpuesto_ = addAccountEdit(form, "Impuesto (Compras)", "editimpuesto");
    editcaja_ = addAccountEdit(form, "Caja", "editcaja");
    editcentralizaabanco_ = makeCheckBox(formHolder, "editcentralizaabanco", "Centraliza a Banco");
    form->addRow(editcentralizaabanco_);
    layout->addWidget(formHolder);
    layout->addStretch();
    auto* saveButton = addButton("BitBtn10", "&Actualiza");
    layout->addWidget(saveButton, 0, Qt::AlignRight);

    // Writes the same full set of accounts as the button of the accounting tab, including whatever
    // is typed there at that moment.
    connect(saveButton, &QPushButton::clicked, this, [this] {
        save("Cuentas Facturas", [this] {
            escribeempresa(state_.companyFolder(), parameters_, accountsFromControls());
        });
    });
    return page;
}

QWidget* TFormparametros::buildParametersTab() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);

    auto* structure = new QGroupBox("&Formato Cuenta Contable", page);
    auto* structureLayout = new QGridLayout(structure);
    structureLayout->addWidget(new QLabel("Niveles de la Cuenta", structure), 0, 0);
    nivelescuenta_ = new QSpinBox(structure);
    nivelescuenta_->setObjectName("nivelescuenta");
    nivelescuenta_->setRange(0, kMaxAccountLevels);
    structureLayout->addWidget(nivelescuenta_, 0, 1);
    // Level n lives at index n - 1 of both vectors, so level 3 is dnivel_[2]. All levels get their
    // controls here, and showLevelDigitEdits() only shows or hides them.
    for (int level = 1; level <= kMaxAccountLevels; ++level) {
        auto* label = new QLabel(QString("Dígitos Nivel %1").arg(level), structure);
        auto* edit = makeEdit(structure, QString("dnivel%1").arg(level));
        edit->setMaxLength(2);
        structureLayout->addWidget(label, level, 0);
        structureLayout->addWidget(edit, level, 1);
        dnivelLabels_.push_back(label);
        dnivel_.push_back(edit);
    }
    lbelformato_ = new QLabel(structure);
    lbelformato_->setObjectName("lbelformato");
    structureLayout->addWidget(lbelformato_, kMaxAccountLevels + 1, 0, 1, 2);
    auto* saveStructure = addButton("BitBtn13", "Actualiza");
    structureLayout->addWidget(saveStructure, kMaxAccountLevels + 2, 1);
    structureLayout->setRowStretch(kMaxAccountLevels + 3, 1);
    layout->addWidget(structure);

    auto* values = new QGroupBox("Parametros", page);
    auto* valuesLayout = new QVBoxLayout(values);
    auto* rates = new QFormLayout;
    editiva_ = makeEdit(values, "editiva");
    rates->addRow("% I.V.A.", editiva_);
    editrethonorarios_ = makeEdit(values, "editrethonorarios");
    // The legal rate of the process year, shown beside the company's own when they differ.
    lbelretlegal_ = new QLabel(values);
    lbelretlegal_->setObjectName("lbelretlegal");
    auto* withholding = new QHBoxLayout;
    withholding->addWidget(editrethonorarios_);
    withholding->addWidget(lbelretlegal_);
    rates->addRow("% Retención Honorarios", withholding);
    // Connected once lbelretlegal_ exists, since the handler writes to it; the note then follows
    // each change of the rate.
    connect(editrethonorarios_, &QLineEdit::textChanged, this,
            [this] { showLegalWithholdingRate(); });
    valuesLayout->addLayout(rates);
    valuesLayout->addWidget(
        new QLabel("El sistema usa Correlativo por tipo comprobante anual", values));
    valuesLayout->addWidget(
        new QLabel("Si desea correlativo único pinche la opción siguiente", values));
    btonunico_ = makeCheckBox(values, "btonunico", "Correlativo único anual");
    valuesLayout->addWidget(btonunico_);
    valuesLayout->addWidget(
        new QLabel("Correlativo mensual por tipo pinche la opción siguiente   ", values));
    btonmensual_ = makeCheckBox(values, "btonmensual", "Correlativo mensual por tipo ");
    valuesLayout->addWidget(btonmensual_);
    editrespaldabiblioteca_ =
        makeCheckBox(values, "editrespaldabiblioteca", "Respalda Comprobantes en Biblioteca");
    valuesLayout->addWidget(editrespaldabiblioteca_);
    cboxcomprobantes_ =
        makeCheckBox(values, "cboxcomprobantes", "Solo muestra comprobantes del mes de proceso");
    valuesLayout->addWidget(cboxcomprobantes_);
    valuesLayout->addStretch();
    auto* saveValues = addButton("BitBtn14", "&Actualiza");
    valuesLayout->addWidget(saveValues, 0, Qt::AlignRight);
    layout->addWidget(values, 1);

    // The digit edits already exist here, as the handler goes through them by index.
    connect(nivelescuenta_, &QSpinBox::valueChanged, this, [this] { showLevelDigitEdits(); });
    connect(btonunico_, &QCheckBox::toggled, this, [this] { keepNumberingExclusive(btonunico_); });
    connect(btonmensual_, &QCheckBox::toggled, this,
            [this] { keepNumberingExclusive(btonmensual_); });
    // The format label changes only after a successful save, because the mask comes from
    // parameters_ and not from the digits being typed.
    connect(saveStructure, &QPushButton::clicked, this, [this] {
        if (save("Formato Cuenta Contable", [this] {
                saveAccountStructure(state_.companyFolder(), parameters_, structureFromControls());
            }))
            lbelformato_->setText("Formato : " + qs(parameters_.accountMask()));
    });
    connect(saveValues, &QPushButton::clicked, this, [this] {
        save("Parametros", [this] {
            saveVoucherSettings(state_.companyFolder(), parameters_, voucherSettingsFromControls());
        });
    });
    return page;
}

QWidget* TFormparametros::buildFactorsTab() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* form = new QFormLayout;
    // The edits are stored in month order, so month 1 is at index 0, as in parameters_.factors.
    for (int month = 1; month <= 12; ++month) {
        auto* edit = makeEdit(page, QString("editfactor%1").arg(month));
        form->addRow(qs(std::string(common::monthName(month))), edit);
        editfactor_.push_back(edit);
    }
    layout->addLayout(form);

    auto* side = new QVBoxLayout;
    auto* note = new QLabel(
        "Use , (cóma) o . [punto] decimal\nsegún cómo definió en Panel \nde Control.", page);
    note->setObjectName("lbelnota");
    side->addWidget(note);
    side->addStretch();
    auto* saveButton = addButton("btonactualiza", "&Actualiza");
    side->addWidget(saveButton);
    layout->addLayout(side);
    layout->addStretch();

    // The factors travel as typed text; the choice between comma and point mentioned in the note
    // is not checked in this window.
    connect(saveButton, &QPushButton::clicked, this, [this] {
        save("Factores",
             [this] { saveFactors(state_.companyFolder(), parameters_, factorsFromControls()); });
    });
    return page;
}

QWidget* TFormparametros::buildIncomeStatementTab() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(new QLabel("Nivel de cálculo", page));
    editnivel_ = new QSpinBox(page);
    editnivel_->setObjectName("editnivel");
    levelRow->addWidget(editnivel_);
    levelRow->addStretch();
    layout->addLayout(levelRow, 0, 0);

    gridcuentas_ = new QTableWidget(0, 3, page);
    gridcuentas_->setObjectName("gridcuentas");
    gridcuentas_->setHorizontalHeaderLabels({"Cuenta", "Descripcion", "Nivel"});
    // The accounts are only for looking at; what is saved from this tab is the level, the titles
    // and the two line fields.
    gridcuentas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridcuentas_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(gridcuentas_, 1, 0, 4, 1);

    layout->addWidget(new QLabel("Títulos de totales", page), 0, 1);
    memoresultado_ = makeMemo(page, "memoresultado");
    layout->addWidget(memoresultado_, 1, 1);
    auto* lines = new QFormLayout;
    editnooperacional_ = makeEdit(page, "editnooperacional");
    lines->addRow("Línea no operacional", editnooperacional_);
    editantesimpuestos_ = makeEdit(page, "editantesimpuestos");
    lines->addRow("Línea antes de impuestos", editantesimpuestos_);
    layout->addLayout(lines, 2, 1);
    auto* saveButton = addButton("BitBtn6", "&Actualiza");
    layout->addWidget(saveButton, 3, 1, Qt::AlignRight);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);

    // Each new level lists its accounts at once, while the level itself is saved only with
    // "&Actualiza".
    connect(editnivel_, &QSpinBox::valueChanged, this, [this] { refreshIncomeAccounts(); });
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (save("Estados de Resultados", [this] {
                saveIncomeStatementSettings(state_.companyFolder(), parameters_,
                                            incomeStatementFromControls());
            }))
            showIncomeStatement();
    });
    return page;
}

void TFormparametros::leeempresa() {
    leeempresa(db::Date::today());
}

void TFormparametros::leeempresa(const db::Date& today) {
    // The full name is needed because the member functions called leeempresa hide the free
    // function of that name here.
    const auto messages = tesela::store::leeempresa(state_, parameters_, today);
    // Filled before the messages are shown, so the controls already hold the new company while the
    // user reads them.
    showParameters();
    for (const auto& message : messages)
        showMessage(qs(message));
}

// Does not read any file: it copies state_ and parameters_ into the controls, and text typed but
// not saved is replaced.
void TFormparametros::showParameters() {
    editnombre_->setText(qs(state_.ownerName));
    showDocuments();
    showAccounts();
    showClassTotals();
    showReceiptTypes();
    showBanks();
    showStructure();
    showVoucherSettings();
    showFactors();
    showIncomeStatement();
}

// An empty picker is allowed and disables the buttons again.
void TFormparametros::setAccountPicker(AccountPicker picker) {
    accountPicker_ = std::move(picker);
    for (auto* button : pickButtons_)
        button->setEnabled(static_cast<bool>(accountPicker_));
}

bool TFormparametros::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        placeOnScreen();
    // Showing a window can bring both events, so moduleActivated may be emitted twice in a row and
    // its receivers must accept repeats.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        editnombre_->setText(qs(state_.ownerName));
        showLegalWithholdingRate(); // the process year may have changed meanwhile
        emit moduleActivated(kModuleName);
    }
    return QWidget::event(event);
}

// The window has no owner to open over, and left to the window system it may open partly below
// the bottom of a small screen: the first time it is shown it is centred on its screen.
void TFormparametros::placeOnScreen() {
    // Later shows leave the window where the user put it.
    if (placed_)
        return;
    placed_ = true;
    // Qt sets WA_Moved when a position was given explicitly, and that position is respected.
    if (testAttribute(Qt::WA_Moved) || screen() == nullptr)
        return;
    const QRect area = screen()->availableGeometry();
    const QSize size = frameGeometry().size();
    // On an area 1366 wide, a frame 836 wide starts 265 from the left. If the frame is larger than
    // the area, the difference is negative and 0 is used, which keeps the top left corner with its
    // title on screen.
    move(area.x() + std::max(0, (area.width() - size.width()) / 2),
         area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void TFormparametros::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Goes through the button, so Escape and "&Sale" share one way out. The name must match
        // the one given in the constructor, as the result of the search is used without a test.
        findChild<QPushButton*>("btonsale")->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormparametros::showDocuments() {
    const auto& documents = parameters_.documents;
    setLines(tipodoc_, documents.documentTypes);
    editila_->setText(qs(documents.ilaRateText));
    editilaventas_->setChecked(documents.ilaOnSales);
}

// The pairs of edit and field must be the same as in accountsFromControls(). Three are easy to
// confuse: edithonorarios_ is feesPayable, edithonventas_ is feesReceivable and editctahonorarios_
// is fees.
void TFormparametros::showAccounts() {
    const auto& a = parameters_.accounts;
    editivadebito_->setText(qs(a.vatDebit));
    editivacredito_->setText(qs(a.vatCredit));
    editutilidad_->setText(qs(a.profitAndLoss));
    edithonorarios_->setText(qs(a.feesPayable));
    edithonventas_->setText(qs(a.feesReceivable));
    editboletas_->setText(qs(a.receiptCustomers));
    editsboletas_->setText(qs(a.salesWithoutReceipt));
    editclientes_->setText(qs(a.customers));
    editdetventas_->setText(qs(a.salesDetail));
    editproveedores_->setText(qs(a.suppliers));
    editctahonorarios_->setText(qs(a.fees));
    editbanco_->setText(qs(a.bank));
    editcaja_->setText(qs(a.cash));
    editimpuesto_->setText(qs(a.purchaseTax));
    editcentralizaabanco_->setChecked(a.centralizeToBank);
}

void TFormparametros::showClassTotals() {
    setLines(memo1_, parameters_.classTotals.titles);
    cboxnivel2_->setChecked(parameters_.classTotals.levelTwoTotals);
}

void TFormparametros::showReceiptTypes() {
    setLines(memoboletas_, parameters_.receiptTypes);
}

void TFormparametros::showBanks() {
    const auto& banks = parameters_.banks.banks();
    // Going through zero rows deletes the old items, so no text of the previous company remains.
    // The next line leaves one blank row when there are no banks, and as many rows as banks
    // otherwise.
    gridbancos_->setRowCount(0);
    gridbancos_->setRowCount(std::max<int>(1, static_cast<int>(banks.size())));
    for (int row = 0; row < static_cast<int>(banks.size()); ++row) {
        const auto& bank = banks[static_cast<std::size_t>(row)];
        gridbancos_->setItem(row, kCodeColumn, new QTableWidgetItem(qs(bank.code)));
        gridbancos_->setItem(row, kDescriptionColumn, new QTableWidgetItem(qs(bank.description)));
    }
}

void TFormparametros::showStructure() {
    const auto& structure = parameters_.structure;
    // A level count outside the range of the control is brought to its nearest end.
    nivelescuenta_->setValue(std::clamp(structure.levels, 0, kMaxAccountLevels));
    for (std::size_t i = 0; i < dnivel_.size(); ++i)
        dnivel_[i]->setText(qs(structure.digits[i]));
    lbelformato_->setText("Formato : " + qs(structure.mask));
    // Called directly because setValue() signals only a change: a new spin box already stands at
    // 0, so loading 0 levels would leave all the digit edits visible.
    showLevelDigitEdits();
}

void TFormparametros::showVoucherSettings() {
    const auto& v = parameters_.vouchers;
    editiva_->setText(qs(v.vatRateText));
    editrethonorarios_->setText(qs(v.withholdingRateText));
    // textChanged does not come when the rate text is the same as before, yet the process year may
    // differ, so the note is worked out again.
    showLegalWithholdingRate();
    // The numbering has a single value, so at most one box is ticked; with both clear it is
    // numbered per type and year.
    btonunico_->setChecked(v.numbering == VoucherNumbering::UniqueForYear);
    btonmensual_->setChecked(v.numbering == VoucherNumbering::MonthlyPerType);
    editrespaldabiblioteca_->setChecked(v.libraryBackup);
    cboxcomprobantes_->setChecked(v.processMonthOnly);
}

void TFormparametros::showLegalWithholdingRate() {
    // The comparison uses the text in the edit, not the saved rate, so the note answers while the
    // user types.
    const int year = state_.process.year();
    const bool differs = differsFromLegalWithholdingRate(textOf(editrethonorarios_), year);
    // The last % has no digit after it, so arg() leaves it as the percent sign.
    lbelretlegal_->setText(differs ? QString("Tasa legal %1: %2 %")
                                         .arg(year)
                                         .arg(qs(std::string(legalWithholdingRate(year))))
                                   : QString());
    lbelretlegal_->setVisible(differs);
}

void TFormparametros::showFactors() {
    for (std::size_t i = 0; i < editfactor_.size(); ++i)
        editfactor_[i]->setText(qs(parameters_.factors[i]));
}

void TFormparametros::showIncomeStatement() {
    const auto& s = parameters_.incomeStatement;
    {
        // Without the blocker, a new range or value would raise valueChanged and fetch the
        // accounts through refreshIncomeAccounts() while the tab is only being filled.
        const QSignalBlocker blocker(editnivel_);
        // Set before the value, which the spin box limits to its range. With 4 account levels the
        // choice is 1 to 3; with 1 or none, the inner maximum keeps the range at 1 to 1.
        editnivel_->setRange(1, std::max(1, parameters_.accountLevels() - 1));
        editnivel_->setValue(s.level);
    }
    setLines(memoresultado_, s.resultTitles);
    editnooperacional_->setText(qs(s.nonOperatingLine));
    editantesimpuestos_->setText(qs(s.beforeTaxLine));
}

DocumentSettings TFormparametros::documentsFromControls() const {
    // The braces fill the fields by position, so their order must follow the declaration of
    // DocumentSettings.
    return DocumentSettings{linesOf(tipodoc_), editilaventas_->isChecked(), textOf(editila_)};
}

// Collects from two tabs, the accounting one and the invoice accounts one, so both of their
// buttons save a complete set and neither blanks the accounts of the other.
SpecialAccounts TFormparametros::accountsFromControls() const {
    SpecialAccounts a;
    a.vatDebit = textOf(editivadebito_);
    a.vatCredit = textOf(editivacredito_);
    a.profitAndLoss = textOf(editutilidad_);
    a.feesPayable = textOf(edithonorarios_);
    a.feesReceivable = textOf(edithonventas_);
    a.receiptCustomers = textOf(editboletas_);
    a.salesWithoutReceipt = textOf(editsboletas_);
    a.customers = textOf(editclientes_);
    a.salesDetail = textOf(editdetventas_);
    a.suppliers = textOf(editproveedores_);
    a.fees = textOf(editctahonorarios_);
    a.bank = textOf(editbanco_);
    a.cash = textOf(editcaja_);
    a.purchaseTax = textOf(editimpuesto_);
    a.centralizeToBank = editcentralizaabanco_->isChecked();
    return a;
}

ClassTotalTitles TFormparametros::classTotalsFromControls() const {
    return ClassTotalTitles{linesOf(memo1_), cboxnivel2_->isChecked()};
}

// Returns each row of the grid, blank ones included; the cut at the first incomplete line
// announced on the tab is not made here.
std::vector<Bank> TFormparametros::bankRowsFromControls() const {
    std::vector<Bank> rows;
    for (int row = 0; row < gridbancos_->rowCount(); ++row)
        rows.push_back(Bank{cellText(gridbancos_, row, kCodeColumn),
                            cellText(gridbancos_, row, kDescriptionColumn)});
    return rows;
}

// The mask is left unset, and the digits of hidden levels are passed along with those of the
// visible ones.
AccountStructure TFormparametros::structureFromControls() const {
    AccountStructure structure;
    structure.levels = nivelescuenta_->value();
    for (std::size_t i = 0; i < dnivel_.size(); ++i)
        structure.digits[i] = textOf(dnivel_[i]);
    return structure;
}

VoucherSettings TFormparametros::voucherSettingsFromControls() const {
    VoucherSettings v;
    v.vatRateText = textOf(editiva_);
    v.withholdingRateText = textOf(editrethonorarios_);
    v.processMonthOnly = cboxcomprobantes_->isChecked();
    // No box ticked means the default numbering, per type and year.
    v.numbering = btonunico_->isChecked()     ? VoucherNumbering::UniqueForYear
                  : btonmensual_->isChecked() ? VoucherNumbering::MonthlyPerType
                                              : VoucherNumbering::PerTypeAndYear;
    v.libraryBackup = editrespaldabiblioteca_->isChecked();
    return v;
}

std::array<std::string, 12> TFormparametros::factorsFromControls() const {
    MonthlyFactors factors;
    for (std::size_t i = 0; i < editfactor_.size(); ++i)
        factors[i] = textOf(editfactor_[i]);
    return factors;
}

IncomeStatementSettings TFormparametros::incomeStatementFromControls() const {
    return IncomeStatementSettings{editnivel_->value(), textOf(editnooperacional_),
                                   textOf(editantesimpuestos_), linesOf(memoresultado_)};
}

// Returns true once the action has finished without throwing, which callers use to decide whether
// to show the group again. The two error types caught here become messages; other exceptions from
// the action go on to the caller.
bool TFormparametros::save(const char* group, const std::function<void()>& action) {
    try {
        action();
    } catch (const common::UserError& error) {
        showMessage(qs(error.what()));
        return false;
    } catch (const common::FileAccessError& error) {
        showMessage(qs(error.userMessage()));
        return false;
    }
    // The group is in empresa.Ini by now: a log that cannot be written is shown, the save stands.
    try {
        // The sink is optional. It is called only after the action has succeeded, so a failed save
        // leaves no entry.
        if (auditSink_)
            auditSink_(std::string(kParametersSavedAudit) + group);
    } catch (const std::exception& error) {
        showMessage(qs(common::errorDisplayText(error.what())));
    }
    return true;
}

// A message sink, when set, takes the place of the modal box, which would wait for the user to
// close it.
void TFormparametros::showMessage(const QString& text) {
    if (messageSink_)
        messageSink_(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

void TFormparametros::showLevelDigitEdits() {
    // Level 1 is always shown; the others up to the level count.
    const int levels = nivelescuenta_->value();
    // With 3 levels the edits at indexes 1 and 2 are shown and those after them hidden. Hidden
    // edits keep their text, so raising the count again brings it back.
    for (int level = 2; level <= kMaxAccountLevels; ++level) {
        const bool shown = level <= levels;
        dnivel_[static_cast<std::size_t>(level - 1)]->setVisible(shown);
        dnivelLabels_[static_cast<std::size_t>(level - 1)]->setVisible(shown);
    }
}

void TFormparametros::refreshIncomeAccounts() {
    // The number of account levels may have changed since the last time. If the narrower range
    // moves the value, valueChanged runs this method once more inside this call; the inner call
    // finds the range already set, and the outer one then fills the grid again from the start.
    editnivel_->setRange(1, std::max(1, parameters_.accountLevels() - 1));
    // Cleared before the test, so without a source of accounts the grid is empty instead of
    // showing old rows.
    gridcuentas_->setRowCount(0);
    if (!incomeAccounts_)
        return;
    const auto rows = incomeAccounts_(editnivel_->value());
    gridcuentas_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto& account = rows[static_cast<std::size_t>(row)];
        gridcuentas_->setItem(row, 0, new QTableWidgetItem(qs(account.cuenta)));
        gridcuentas_->setItem(row, 1, new QTableWidgetItem(qs(account.descripcion)));
        gridcuentas_->setItem(row, 2, new QTableWidgetItem(qs(account.tipoCuenta)));
    }
}

void TFormparametros::keepNumberingExclusive(QCheckBox* ticked) {
    // Clearing the other box raises its own toggled signal, which ends here because that box is no
    // longer ticked. Clearing a box by hand also ends here, so both may be off.
    if (!ticked->isChecked())
        return;
    auto* other = ticked == btonunico_ ? btonmensual_ : btonunico_;
    other->setChecked(false);
}

void TFormparametros::pickAccountInto(QLineEdit* edit) {
    if (!accountPicker_)
        return;
    // When the picker returns no account the edit keeps its text. A chosen account is only written
    // into the edit; saving it still needs "&Actualiza".
    if (auto account = accountPicker_())
        edit->setText(qs(*account));
}

} // namespace tesela::store
