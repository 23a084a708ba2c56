/*
 * Asks for the analysis of the current working voucher line: its auxiliary, the document with its
 * dates and, for some account types, a quantity and a second RUT. prepare must run before the
 * window is shown, because it reads from the line the account, the auxiliary type and the date
 * that the other methods rely on. Leaving the auxiliary field checks the key, shows its name and
 * lists its documents in documents_, which the grid mirrors row by row. The window then closes as
 * accepted in one of two ways: acepta hands over the entry typed in the fields, traslada hands
 * over the marked documents. A step that throws is reported and leaves the window open.
 */
#include "vouchers/windows/tformpideanalisis.h"

#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "forms/tformlista.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/parameters/company_parameters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace tesela::vouchers {

namespace pideanalisis_window {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QDate toQDate(const db::Date& date) {
    return QDate(date.year, date.month, date.day);
}

// The result of make is dereferenced unchecked, so the caller must pass a real calendar date. Both
// callers pass the date that pickDate returned, after testing that there is one.
db::Date fromQDate(const QDate& date) {
    return *db::Date::make(date.year(), date.month(), date.day());
}

QString dateText(const std::optional<db::Date>& date) {
    return date ? qs(common::dateToText(*date)) : QString();
}

// With this mask an empty field does not read as an empty string: text() drops the blanks but
// keeps the separators, giving "//". Code that tests for a missing date must look for digits, as
// typedDate does.
QLineEdit* dateEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setInputMask(QStringLiteral("99/99/9999;_"));
    return edit;
}

QPushButton* button(const QString& caption, const char* name) {
    auto* made = new QPushButton(caption);
    made->setObjectName(name);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter typed in a
    // field would then press one of them.
    made->setAutoDefault(false);
    return made;
}

// The small "..." button beside a field (list or calendar).
QPushButton* fieldButton(const char* name, const QString& hint) {
    auto* made = button(QStringLiteral("..."), name);
    made->setToolTip(hint);
    made->setFixedWidth(made->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    return made;
}

// The auxiliary types whose missing auxiliary is entered on the spot.
bool registeredHere(const std::string& type) {
    return type == "PERSONAL" || type == "OTROS" || type == "CONTROL";
}

// Makes a read-only cell. The grid takes ownership once setItem receives it, and deletes the item
// it replaces.
QTableWidgetItem* cell(const QString& text, bool right = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace pideanalisis_window

using pideanalisis_window::qs;

// lineDate_ starts as today and keeps that value if the line has no date when prepare reads it, so
// the calendars have a day to open on and a limit to compare with.
Tformpideanalisis::Tformpideanalisis(store::TBD& bd, const store::CompanyParameters& parameters,
                                     VoucherWindowRunners runners, QWidget* parent)
    : Tformform(parent), bd_(bd), parameters_(parameters), runners_(std::move(runners)),
      lineDate_(bd.today()) {
    setObjectName("formpideanalisis");
    setWindowTitle(QStringLiteral("Pide Análisis"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::WindowModal);
    build();
}

// Widgets are made without a parent here and get one when the layouts are installed on the window,
// which then deletes them. The object names repeat the member names.
void Tformpideanalisis::build() {
    using pideanalisis_window::button;
    lbeltitulo = new QLabel(QStringLiteral("PIDE ANALISIS"));
    lbeltitulo->setObjectName("lbeltitulo");
    QFont bold = lbeltitulo->font();
    bold.setBold(true);
    lbeltitulo->setFont(bold);
    lbelcuenta = new QLabel;
    lbelcuenta->setObjectName("lbelcuenta");
    lbelcuenta->setFont(bold);
    editauxiliar = new QLineEdit;
    editauxiliar->setObjectName("editauxiliar");
    editauxiliar->setMaxLength(12);
    // The filter sees this field lose the focus, which is when eventFilter runs leaveKey. The
    // second RUT field is watched the same way for leaveRut.
    editauxiliar->installEventFilter(this);
    btonlista = pideanalisis_window::fieldButton(
        "btonlista", QStringLiteral("Lista de auxiliares y sus documentos"));
    lbelnombre = new QLabel;
    lbelnombre->setObjectName("lbelnombre");
    cboxtipodocumento = new QComboBox;
    cboxtipodocumento->setObjectName("cboxtipodocumento");
    editnumero = new QLineEdit;
    editnumero->setObjectName("editnumero");
    // The upper limit of nine digits fits a 32-bit int, the type QIntValidator works with.
    editnumero->setValidator(new QIntValidator(0, 999999999, editnumero));
    editfechadocumento = pideanalisis_window::dateEdit("editfechadocumento");
    btonfechadocumento =
        pideanalisis_window::fieldButton("btonfechadocumento", QStringLiteral("Calendario"));
    editfechavencimiento = pideanalisis_window::dateEdit("editfechavencimiento");
    btonfechavencimiento =
        pideanalisis_window::fieldButton("btonfechavencimiento", QStringLiteral("Calendario"));
    // Quantity and second RUT share one panel so that prepare can show or hide them together,
    // according to the auxiliary type.
    pnelcontrol = new QWidget;
    pnelcontrol->setObjectName("pnelcontrol");
    editcantidad = new QLineEdit;
    editcantidad->setObjectName("editcantidad");
    editrut = new QLineEdit;
    editrut->setObjectName("editrut");
    editrut->setMaxLength(12);
    editrut->installEventFilter(this);
    auto* controlLayout = new QHBoxLayout(pnelcontrol);
    controlLayout->setContentsMargins(0, 0, 0, 0);
    controlLayout->addWidget(new QLabel(QStringLiteral("Cantidad")));
    controlLayout->addWidget(editcantidad);
    controlLayout->addWidget(new QLabel(QStringLiteral("Rut")));
    controlLayout->addWidget(editrut);
    controlLayout->addStretch(1);

    // The order of the eight columns is a contract with fillDocuments, which fills them by number,
    // and with toggleMark, which rewrites column 0, the mark.
    griddocumentos = new QTableWidget(0, 8);
    griddocumentos->setObjectName("griddocumentos");
    griddocumentos->setHorizontalHeaderLabels(
        {QStringLiteral("M"), QStringLiteral("Tipo"), QStringLiteral("Documento"),
         QStringLiteral("Fecha"), QStringLiteral("Fecha Vencimiento"), QStringLiteral("Debe"),
         QStringLiteral("Haber"), QStringLiteral("Saldo")});
    griddocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    griddocumentos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    griddocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griddocumentos->verticalHeader()->hide();
    griddocumentos->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call that stretches every section, since that one would set column 0 back to
    // stretching and its width of 40 would be lost.
    griddocumentos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    griddocumentos->setColumnWidth(0, 40);
    cboxpagados = new QCheckBox(QStringLiteral("Muestra Documentos Pagados"));
    cboxpagados->setObjectName("cboxpagados");
    cboxsolo = new QCheckBox(QStringLiteral("Sólo ") + qs(common::dateToText(bd_.today())));
    cboxsolo->setObjectName("cboxsolo");
    btonacepta = button(QStringLiteral("&Acepta"), "btonacepta");
    btoncancela = button(QStringLiteral("&Cancela"), "btoncancela");
    btontraslada = button(QStringLiteral("Tras&Lada"), "btontraslada");
    btonselecciona = button(QStringLiteral("&Selecciona"), "btonselecciona");

    auto* fields = new QGridLayout;
    // Lays out one row: caption, field, and optionally a button and a wide widget after it. The
    // label is the field's buddy, so the letter after "&" moves the focus there, as Alt+X does for
    // the auxiliary.
    auto addRow = [fields](int row, const QString& caption, QWidget* field, QWidget* extra,
                           QWidget* after = nullptr) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        if (extra != nullptr)
            fields->addWidget(extra, row, 2);
        if (after != nullptr)
            fields->addWidget(after, row, 3);
    };
    addRow(0, QStringLiteral("Au&Xiliar"), editauxiliar, btonlista, lbelnombre);
    addRow(1, QStringLiteral("&Tipo Documento"), cboxtipodocumento, nullptr);
    addRow(2, QStringLiteral("&Número Documento"), editnumero, nullptr);
    addRow(3, QStringLiteral("Fecha &Documento"), editfechadocumento, btonfechadocumento);
    addRow(4, QStringLiteral("Fecha &Vencimiento"), editfechavencimiento, btonfechavencimiento);
    fields->addWidget(pnelcontrol, 5, 0, 1, 4);
    fields->setColumnStretch(3, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(cboxpagados);
    checks->addWidget(cboxsolo);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btonselecciona);
    buttons->addWidget(btontraslada);
    buttons->addStretch(1);
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbeltitulo, 0, Qt::AlignHCenter);
    layout->addWidget(lbelcuenta);
    layout->addLayout(fields);
    layout->addLayout(checks);
    layout->addWidget(griddocumentos, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    connect(btonacepta, &QPushButton::clicked, this, &Tformpideanalisis::acepta);
    connect(btoncancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(btontraslada, &QPushButton::clicked, this, &Tformpideanalisis::traslada);
    connect(btonselecciona, &QPushButton::clicked, this, &Tformpideanalisis::selecciona);
    connect(btonlista, &QPushButton::clicked, this, &Tformpideanalisis::lista);
    connect(btonfechadocumento, &QPushButton::clicked, this, &Tformpideanalisis::fechaDocumento);
    connect(btonfechavencimiento, &QPushButton::clicked, this,
            &Tformpideanalisis::fechaVencimiento);
    connect(griddocumentos, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { toggleMark(row); });
    // Changing either filter empties the grid instead of querying again, since the rows shown no
    // longer answer the boxes. Marks are lost with them, and the grid stays empty until
    // fillDocuments next runs.
    connect(cboxpagados, &QCheckBox::toggled, this, [this] { emptyDocuments(); });
    connect(cboxsolo, &QCheckBox::toggled, this, [this] { emptyDocuments(); });
}

// Loads the window from the current line of TRContables and returns false, with the error already
// reported, when the account is not defined or a read fails. auxiliaryType_ has to be set before
// the name, the control panel and the documents, which all depend on it.
bool Tformpideanalisis::prepare() {
    try {
        db::Table& line = bd_.TRContables();
        account_ = line.field("Cuenta").asString();
        const auto account = store::findAccount(bd_.Cuentas(), account_);
        if (!account)
            common::raiseUserError("Cuenta Contable No Definida");
        auxiliaryType_ = account->auxiliaryType;
        costCentre_ = line.field("CentroCosto").asString();
        if (const auto fecha = line.field("Fecha").asDate())
            lineDate_ = *fecha;
        lbelcuenta->setText(qs(account_) + QStringLiteral("  ") + qs(account->description));
        cboxtipodocumento->clear();
        for (const std::string& type : parameters_.documents.documentTypes)
            cboxtipodocumento->addItem(qs(type));
        const AnalysisEntry entry = openAnalysisEntry(bd_);
        editauxiliar->setText(qs(entry.auxiliar));
        // A line with no document type leaves the combo on the first type of the parameters, if
        // there is one.
        if (!entry.tipoReferencia.empty()) {
            // The line may carry a type that the parameters do not list. It is added first because
            // setCurrentText on a combo that is not editable ignores a text it does not contain.
            if (cboxtipodocumento->findText(qs(entry.tipoReferencia)) < 0)
                cboxtipodocumento->addItem(qs(entry.tipoReferencia));
            cboxtipodocumento->setCurrentText(qs(entry.tipoReferencia));
        }
        // Zero means no number and shows as blank, which typedEntry reads back as 0. The cast to
        // an integer matters: QString::number on the double 1234567 would give "1.23457e+06".
        editnumero->setText(entry.referencia == 0 ? QString()
                                                  : QString::number(static_cast<qint64>(
                                                        std::llround(entry.referencia))));
        editfechadocumento->setText(pideanalisis_window::dateText(entry.fechaReferencia));
        editfechavencimiento->setText(pideanalisis_window::dateText(entry.fechaVencimiento));
        const bool control = keepsCodeAndQuantity(auxiliaryType_);
        pnelcontrol->setVisible(control);
        editcantidad->setText(entry.valor == 0 ? QString() : QString::number(entry.valor));
        editrut->setText(control ? qs(entry.secondRut) : QString());
        showAuxiliaryName();
        // Rows left from an earlier line go first, as fillDocuments runs just below only when the
        // line already has an auxiliary.
        emptyDocuments();
        if (!entry.auxiliar.empty())
            fillDocuments();
    } catch (...) {
        // Reported over the parent, as this window is still being prepared.
        ui::reportCurrentException(parentWidget());
        return false;
    }
    editauxiliar->setFocus();
    return true;
}

void Tformpideanalisis::showAuxiliaryName() {
    const std::string key = editauxiliar->text().trimmed().toStdString();
    lbelnombre->setText(key.empty() ? QString() : qs(auxiliaryName(bd_, auxiliaryType_, key)));
}

// Runs the key and RUT checks when their fields lose the focus. The event itself is never
// swallowed: it goes on to the base class, and a refused value is answered by bringing the focus
// back.
bool Tformpideanalisis::eventFilter(QObject* watched, QEvent* event) {
    // checkingKey_ stops a second check from starting while the first has a message or the
    // register window open, because those move the focus too. A hidden window is not checked.
    if (event->type() == QEvent::FocusOut && !checkingKey_ && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const QWidget* next = QApplication::focusWidget();
        // Switching to another window or opening a popup is not leaving the field. Going to
        // "Cancela" skips the check, so that a wrong key cannot keep the user in the window.
        const bool leaving = reason != Qt::ActiveWindowFocusReason &&
                             reason != Qt::PopupFocusReason && next != btoncancela;
        if (leaving && watched == editauxiliar && !leaveKey())
            QTimer::singleShot(0, editauxiliar, [this] { editauxiliar->setFocus(); });
        else if (leaving && watched == editrut && !leaveRut())
            QTimer::singleShot(0, editrut, [this] { editrut->setFocus(); });
    }
    return Tformform::eventFilter(watched, event);
}

// Returns true when the field may be left. A new key goes through checkAuxiliaryKey, whose result
// replaces the typed text, then through the name lookup, and for some types through the register
// window. Nothing is remembered in acceptedKey_ until all of that has passed, so a refused key is
// checked again next time.
bool Tformpideanalisis::leaveKey() {
    const std::string typed = editauxiliar->text().trimmed().toStdString();
    // An empty key may be left, and the key last accepted is not looked up again, which also keeps
    // its document marks.
    if (typed.empty() || typed == acceptedKey_)
        return true;
    checkingKey_ = true;
    // Lowers the flag on every way out, early returns included. If it stayed raised, eventFilter
    // would stop checking both fields.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checkingKey_};
    std::string key;
    try {
        key = checkAuxiliaryKey(auxiliaryType_, typed);
    } catch (...) {
        ui::reportCurrentException(this);
        return false;
    }
    editauxiliar->setText(qs(key));
    std::string name;
    try {
        name = auxiliaryName(bd_, auxiliaryType_, key);
        if (name.empty() && pideanalisis_window::registeredHere(auxiliaryType_)) {
            // With no runner set, or when the user leaves without storing the auxiliary, the key
            // is refused.
            if (!runners_.enterAuxiliary || !runners_.enterAuxiliary(auxiliaryType_, key))
                return false;
            // Read again, since the name exists only after the register window has stored it.
            name = auxiliaryName(bd_, auxiliaryType_, key);
        }
    } catch (...) {
        ui::reportCurrentException(this);
        return false;
    }
    lbelnombre->setText(qs(name));
    acceptedKey_ = key;
    fillDocuments();
    return true;
}

bool Tformpideanalisis::leaveRut() {
    const std::string typed = editrut->text().trimmed().toStdString();
    if (typed.empty())
        return true;
    checkingKey_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checkingKey_};
    try {
        // The second RUT is a RUT whatever the account's type.
        editrut->setText(qs(checkAuxiliaryKey("CLIENTES", typed)));
    } catch (...) {
        // The refused text is cleared, so the focus comes back to an empty field, which can be
        // left.
        editrut->clear();
        ui::reportCurrentException(this);
        return false;
    }
    return true;
}

// Gives nothing for a blank field and raises a user error for digits that form no date. A blank
// field reads "//", has no digit and counts as missing; a half-typed "12//" has digits and goes to
// dateFromText.
std::optional<db::Date> Tformpideanalisis::typedDate(const QLineEdit* edit) const {
    const QString text = edit->text();
    if (!text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    const auto date = common::dateFromText(text.toStdString());
    if (!date)
        common::raiseUserError("'" + text.toStdString() + "' no es una fecha válida");
    return date;
}

// Collects the fields without storing anything. An empty number or quantity becomes 0, and a bad
// date throws out of here to acepta, which reports it.
AnalysisEntry Tformpideanalisis::typedEntry() const {
    AnalysisEntry entry;
    entry.auxiliar = editauxiliar->text().trimmed().toStdString();
    entry.tipoReferencia = cboxtipodocumento->currentText().toStdString();
    entry.referencia = editnumero->text().trimmed().toDouble();
    entry.fechaReferencia = typedDate(editfechadocumento);
    entry.fechaVencimiento = typedDate(editfechavencimiento);
    if (keepsCodeAndQuantity(auxiliaryType_)) {
        entry.valor = editcantidad->text().trimmed().replace(',', '.').toDouble();
        entry.secondRut = editrut->text().trimmed().toStdString();
    }
    return entry;
}

void Tformpideanalisis::acepta() {
    // The button can be pressed with its Alt key while the focus stays in the auxiliary field, so
    // the key is checked here as well. If it was already accepted, leaveKey returns at once.
    if (!leaveKey()) {
        editauxiliar->setFocus();
        return;
    }
    try {
        acceptAnalysisEntry(bd_, typedEntry());
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    // Reached only when acceptAnalysisEntry has not thrown, so an accepted result means the entry
    // was taken.
    accept();
}

// Chooses the auxiliary from the pick list of the account's type and lists its documents.
// acceptedKey_ is not updated, so a newly chosen key still goes through leaveKey when the field is
// left.
void Tformpideanalisis::lista() {
    std::optional<std::string> chosen;
    std::string name;
    try {
        forms::Tformlista list(bd_.session(), this);
        if (!list.listKind(qs(auxiliaryType_)))
            return;
        chosen = runners_.pick(list);
        if (chosen) {
            // The name is read while the list still exists, as it is destroyed at the end of this
            // block. Lists without a "nombre" value may offer "descripcion"; if both are empty,
            // auxiliaryName is asked below.
            name = list.chosenValue("nombre");
            if (name.empty())
                name = list.chosenValue("descripcion");
        }
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    if (!chosen)
        return;
    editauxiliar->setText(qs(*chosen));
    lbelnombre->setText(name.empty() ? qs(auxiliaryName(bd_, auxiliaryType_, *chosen)) : qs(name));
    fillDocuments();
}

// Picks the document date from a calendar that opens on the date already typed, or on the line's
// date when that is blank or unreadable. This limit applies to the calendar; typed dates go to
// acceptAnalysisEntry as they are.
void Tformpideanalisis::fechaDocumento() {
    std::optional<db::Date> typed;
    try {
        typed = typedDate(editfechadocumento);
    } catch (...) {
    }
    const auto chosen =
        runners_.pickDate(this, pideanalisis_window::toQDate(typed.value_or(lineDate_)));
    if (!chosen)
        return;
    const db::Date date = pideanalisis_window::fromQDate(*chosen);
    // The line's own day is accepted: for a line of 15/03, 15/03 passes and 16/03 is refused.
    if (date > lineDate_) {
        ui::showError(this,
                      QStringLiteral("Fecha Documento debe ser anterior a Fecha Comprobante"));
        return;
    }
    editfechadocumento->setText(qs(common::dateToText(date)));
    // The due date follows the document date, replacing whatever it held, so a later due date has
    // to be chosen after the document date.
    editfechavencimiento->setText(qs(common::dateToText(date)));
}

// The calendar opens on the document date, not on the due date already typed, falling back to the
// line's date.
void Tformpideanalisis::fechaVencimiento() {
    std::optional<db::Date> document;
    try {
        document = typedDate(editfechadocumento);
    } catch (...) {
    }
    const auto chosen =
        runners_.pickDate(this, pideanalisis_window::toQDate(document.value_or(lineDate_)));
    if (!chosen)
        return;
    const db::Date date = pideanalisis_window::fromQDate(*chosen);
    // A due date equal to the document date passes. Without a readable document date there is no
    // lower limit.
    if (document && date < *document) {
        ui::showError(this,
                      QStringLiteral("Fecha Vencimiento debe ser posterior a Fecha Documento"));
        return;
    }
    editfechavencimiento->setText(qs(common::dateToText(date)));
}

// Clears the rows and the grid together; row numbers index documents_, so one must not change
// without the other.
void Tformpideanalisis::emptyDocuments() {
    documents_.clear();
    griddocumentos->setRowCount(0);
}

// Queries the documents of the key now in the field and redraws the grid. The old rows go before
// the query, so an empty key or a failed query leaves the grid empty rather than showing another
// auxiliary's documents.
void Tformpideanalisis::fillDocuments() {
    using pideanalisis_window::cell;
    const std::string key = editauxiliar->text().trimmed().toStdString();
    emptyDocuments();
    if (key.empty())
        return;
    DocumentQuery query{account_, auxiliaryType_, key, cboxpagados->isChecked(), std::nullopt};
    // dueOn stays empty unless the box is ticked, and then limits the query to today.
    if (cboxsolo->isChecked())
        query.dueOn = bd_.today();
    try {
        documents_ = documentGrid(bd_, query);
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    // With no documents the grid still shows one blank row. It has no entry in documents_, which
    // is why toggleMark checks the row against that list and not against the grid.
    griddocumentos->setRowCount(std::max<int>(1, static_cast<int>(documents_.size())));
    for (int row = 0; row < static_cast<int>(documents_.size()); ++row) {
        const DocumentRow& document = documents_[static_cast<std::size_t>(row)];
        griddocumentos->setItem(row, 0, cell(document.marked ? QStringLiteral("X") : QString()));
        griddocumentos->setItem(row, 1, cell(qs(document.tipoReferencia)));
        griddocumentos->setItem(
            row, 2,
            cell(QString::number(static_cast<qint64>(std::llround(document.referencia))), true));
        griddocumentos->setItem(row, 3, cell(pideanalisis_window::dateText(document.fecha)));
        griddocumentos->setItem(row, 4,
                                cell(pideanalisis_window::dateText(document.fechaVencimiento)));
        griddocumentos->setItem(row, 5, cell(qs(common::formatAmount(document.debe)), true));
        griddocumentos->setItem(row, 6, cell(qs(common::formatAmount(document.haber)), true));
        griddocumentos->setItem(row, 7, cell(qs(common::formatAmount(document.saldo())), true));
    }
}

// The mark lives in documents_, where traslada reads it; the "X" in column 0 just shows it.
void Tformpideanalisis::toggleMark(int row) {
    if (row < 0 || row >= static_cast<int>(documents_.size()))
        return;
    DocumentRow& document = documents_[static_cast<std::size_t>(row)];
    document.marked = !document.marked;
    griddocumentos->setItem(
        row, 0, pideanalisis_window::cell(document.marked ? QStringLiteral("X") : QString()));
}

// Inverts each selected row separately: with row 0 marked and row 1 not, selecting both leaves row
// 1 marked and row 0 clear.
void Tformpideanalisis::selecciona() {
    for (const QModelIndex& index : griddocumentos->selectionModel()->selectedRows())
        toggleMark(index.row());
}

// Hands the marked documents to transferDocuments in place of the typed entry, then closes the
// window. With nothing marked, or an empty list, it does nothing and the window stays open.
void Tformpideanalisis::traslada() {
    if (std::none_of(documents_.begin(), documents_.end(),
                     [](const DocumentRow& document) { return document.marked; }))
        return;
    TransferRequest request;
    // The query names the same account, type, key and paid filter as the grid, without the due
    // day; the marks travel in documents_, passed beside it.
    request.query = {account_, auxiliaryType_, editauxiliar->text().trimmed().toStdString(),
                     cboxpagados->isChecked(), std::nullopt};
    request.auxiliaryName = lbelnombre->text().toStdString();
    request.costCentre = costCentre_;
    request.secondRut = editrut->text().trimmed().toStdString();
    try {
        // A new line gives way to the first document's line; a pending change to a stored line
        // is dropped, the documents are lines of their own.
        db::Table& line = bd_.TRContables();
        if (line.state() == db::DataSetState::Edit)
            line.cancel();
        transferDocuments(bd_, request, documents_);
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    accept();
}

} // namespace tesela::vouchers
