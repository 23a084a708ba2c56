#pragma once
// Tformpidecomprobante, "Especifica Comprobante": asks for a voucher's number before a print or
// a generated voucher. The caller sets the type (0 "INGRESO", 1 "EGRESO", 2 "TRASPASO") and
// proposes the number, may ask for a range end ("al", zero for none) and may show a title of
// three lines; the range field and the title are hidden again when the dialog closes.

#include "forms/tformform.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace tesela::vouchers {

struct VoucherNumberChoice {
    std::int64_t folio = 0;
    std::int64_t hasta = 0; // 0: no range
};

class Tformpidecomprobante : public forms::Tformform {
    Q_OBJECT
public:
    explicit Tformpidecomprobante(QWidget* parent = nullptr);

    void setTypeIndex(int index); // 0, 1 or 2
    int typeIndex() const { return typeIndex_; }
    void setNumber(std::int64_t folio);
    std::int64_t number() const;
    // Shows "al" for the next showing only; rangeEnd() is 0 unless it was asked for.
    void showRange(std::int64_t hasta = 0);
    std::int64_t rangeEnd() const;
    // Shows the title panel with up to three lines for this showing only.
    void showTitle(const QStringList& lines);

    // Sets the dialog up, shows it modally, centred on the screen, and gives the number chosen,
    // or nothing after "&Cancela".
    std::optional<VoucherNumberChoice> ask(int typeIndex, std::int64_t proposed,
                                           bool withRange = false, const QStringList& title = {});

    QLabel* lbeltipo = nullptr;
    QSpinBox* editfolio = nullptr;
    QLabel* lbelhasta = nullptr;
    QSpinBox* edithasta = nullptr;
    QWidget* pneltitulo = nullptr;
    QLabel* lbeltitulo1 = nullptr;
    QLabel* lbeltitulo2 = nullptr;
    QLabel* lbeltitulo3 = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;

public slots:
    void done(int result) override;

private:
    void build();
    void hideOptionalParts();

    int typeIndex_ = 0;
    bool rangeAsked_ = false;
};

// The letter of a type index 0..2 ("I", "E", "T").
std::string voucherTypeLetter(int index);

} // namespace tesela::vouchers
