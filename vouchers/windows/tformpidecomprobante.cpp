/*
 * Asks for a voucher number, with an optional range end and title, in a dialog that can be used
 * again and again. ask runs a whole round: it resets the range flag, loads the type and proposed
 * number, shows the optional parts wanted, centres the window and waits. done hides those parts
 * after each showing, so they have to be requested every time. The boxes keep their values after
 * closing, which lets ask read them once exec has returned.
 */
#include "vouchers/windows/tformpidecomprobante.h"

#include "vouchers/voucher_key.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

namespace tesela::vouchers {

namespace pidecomprobante_window {

constexpr int kMaxFolio = 99999999;
// The position is the type index: 0 gives I, 1 gives E and 2 gives T, so reordering the letters
// changes what callers' indexes mean.
constexpr std::array<const char*, 3> kTypeLetters{"I", "E", "T"};

QSpinBox* folioBox(const char* name, int minimum, const QString& hint) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, kMaxFolio);
    box->setToolTip(hint);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    return box;
}

} // namespace pidecomprobante_window

// An index outside 0 to 2 gives an empty string. The test comes before the cast, which would turn
// -1 into a huge position.
std::string voucherTypeLetter(int index) {
    if (index < 0 || index >= static_cast<int>(pidecomprobante_window::kTypeLetters.size()))
        return {};
    return pidecomprobante_window::kTypeLetters[static_cast<std::size_t>(index)];
}

Tformpidecomprobante::Tformpidecomprobante(QWidget* parent) : Tformform(parent) {
    setObjectName("formpidecomprobante");
    setWindowTitle(QStringLiteral("Especifica Comprobante"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    build();
    hideOptionalParts();
}

void Tformpidecomprobante::build() {
    using pidecomprobante_window::folioBox;
    pneltitulo = new QWidget;
    pneltitulo->setObjectName("pneltitulo");
    auto* titleLayout = new QVBoxLayout(pneltitulo);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    for (QLabel** label : {&lbeltitulo1, &lbeltitulo2, &lbeltitulo3}) {
        *label = new QLabel;
        QFont bold = (*label)->font();
        bold.setBold(true);
        (*label)->setFont(bold);
        (*label)->setAlignment(Qt::AlignCenter);
        titleLayout->addWidget(*label);
    }
    lbeltitulo1->setObjectName("lbeltitulo1");
    lbeltitulo2->setObjectName("lbeltitulo2");
    lbeltitulo3->setObjectName("lbeltitulo3");

    lbeltipo = new QLabel;
    lbeltipo->setObjectName("lbeltipo");
    QFont typeFont = lbeltipo->font();
    typeFont.setBold(true);
    lbeltipo->setFont(typeFont);
    // The minimums differ: a folio cannot go below 1, while edithasta admits 0 because that stands
    // for no range.
    editfolio = folioBox("editfolio", 1, QStringLiteral("Número del Comprobante Contable"));
    edithasta = folioBox("edithasta", 0, QStringLiteral("Cero si no desea rango"));
    auto* numberLabel = new QLabel(QStringLiteral("&Número"));
    numberLabel->setBuddy(editfolio);
    lbelhasta = new QLabel(QStringLiteral("al"));
    lbelhasta->setObjectName("lbelhasta");
    lbelhasta->setBuddy(edithasta);

    btonacepta = new QPushButton(QStringLiteral("&Acepta"));
    btonacepta->setObjectName("btonacepta");
    btonacepta->setToolTip(QStringLiteral("Acepta la información ingresada"));
    btoncancela = new QPushButton(QStringLiteral("&Cancela"));
    btoncancela->setObjectName("btoncancela");
    btoncancela->setToolTip(QStringLiteral("Cancela ingreso de la información"));
    // Leaves btonacepta as the only auto-default button, so Enter in a number box accepts.
    btoncancela->setAutoDefault(false);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(lbeltipo);
    numberRow->addSpacing(12);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(editfolio);
    numberRow->addWidget(lbelhasta);
    numberRow->addWidget(edithasta);
    numberRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pneltitulo);
    layout->addLayout(numberRow);
    layout->addLayout(buttons);

    connect(btonacepta, &QPushButton::clicked, this, &QDialog::accept);
    connect(btoncancela, &QPushButton::clicked, this, &QDialog::reject);
}

// Children hidden explicitly stay hidden when the dialog itself is shown, so the constructor's
// call covers the first showing.
void Tformpidecomprobante::hideOptionalParts() {
    lbelhasta->hide();
    edithasta->hide();
    pneltitulo->hide();
}

void Tformpidecomprobante::setTypeIndex(int index) {
    typeIndex_ = index;
    lbeltipo->setText(QString::fromStdString(voucherTypeWord(voucherTypeLetter(index))));
}

// The spin box clamps to its own range, so a proposed 0 appears as 1. The cast comes first, so the
// folio must fit in an int.
void Tformpidecomprobante::setNumber(std::int64_t folio) {
    editfolio->setValue(static_cast<int>(folio));
}

std::int64_t Tformpidecomprobante::number() const {
    return editfolio->value();
}

void Tformpidecomprobante::showRange(std::int64_t hasta) {
    rangeAsked_ = true;
    edithasta->setValue(static_cast<int>(hasta));
    lbelhasta->show();
    edithasta->show();
}

// The flag decides, not visibility, since done has already hidden edithasta when ask reads this.
// Without the flag, the end typed in an earlier round could come back.
std::int64_t Tformpidecomprobante::rangeEnd() const {
    return rangeAsked_ ? edithasta->value() : 0;
}

// All three labels are rewritten so no earlier title lingers: a single line blanks the other two,
// and lines past the third are dropped.
void Tformpidecomprobante::showTitle(const QStringList& lines) {
    QLabel* labels[] = {lbeltitulo1, lbeltitulo2, lbeltitulo3};
    for (int i = 0; i < 3; ++i)
        labels[i]->setText(i < lines.size() ? lines[i] : QString());
    pneltitulo->show();
}

void Tformpidecomprobante::done(int result) {
    Tformform::done(result);
    // The values stay readable; the next showing has no range and no title unless asked again.
    hideOptionalParts();
}

std::optional<VoucherNumberChoice> Tformpidecomprobante::ask(int typeIndex, std::int64_t proposed,
                                                             bool withRange,
                                                             const QStringList& title) {
    // Cleared here and not in done, because rangeEnd still needs the flag after the dialog closes.
    rangeAsked_ = false;
    setTypeIndex(typeIndex);
    setNumber(proposed);
    if (withRange)
        showRange(0);
    if (!title.isEmpty())
        showTitle(title);
    // The size must be settled before centring uses it. On a 1920 by 1040 area starting at 0,0, a
    // 400 by 200 window moves to 959 - 199 = 760 and 519 - 99 = 420.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    editfolio->setFocus();
    // With the proposed number selected, typing replaces it.
    editfolio->selectAll();
    std::optional<VoucherNumberChoice> choice;
    if (exec() == QDialog::Accepted)
        choice = VoucherNumberChoice{number(), rangeEnd()};
    return choice;
}

} // namespace tesela::vouchers
