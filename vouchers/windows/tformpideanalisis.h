#pragma once
// Tformpideanalisis, "Pide Análisis": the analysis row of the current working line. The key box
// "Au&Xiliar" (a RUT, checked on leaving, or a code for CONTROL and ACTIVOFIJO) with its list
// button and the auxiliary's name, the document type, number and dates with their calendars,
// "Cantidad" and "Rut" for CONTROL and ACTIVOFIJO, and the grid of the auxiliary's documents
// on this account: marking them and "Tras&Lada" turns them into the lines that settle them.
// Window-modal over the voucher window, so its line cannot move under it.

#include "forms/tformform.h"
#include "vouchers/analysis_entry.h"
#include "vouchers/document_matching.h"
#include "vouchers/windows/tformcontable.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::vouchers {

class Tformpideanalisis : public forms::Tformform {
    Q_OBJECT
public:
    Tformpideanalisis(store::TBD& bd, const store::CompanyParameters& parameters,
                      VoucherWindowRunners runners, QWidget* parent = nullptr);

    // Reads the current working line and its analysis row into the window; false (after
    // telling why) when there is no line to analyse.
    bool prepare();

    const std::string& auxiliaryType() const { return auxiliaryType_; }
    const std::vector<DocumentRow>& documents() const { return documents_; }

    QLabel* lbeltitulo = nullptr;
    QLabel* lbelcuenta = nullptr;
    QLineEdit* editauxiliar = nullptr;
    QPushButton* btonlista = nullptr;
    QLabel* lbelnombre = nullptr;
    QComboBox* cboxtipodocumento = nullptr;
    QLineEdit* editnumero = nullptr;
    QLineEdit* editfechadocumento = nullptr;
    QPushButton* btonfechadocumento = nullptr;
    QLineEdit* editfechavencimiento = nullptr;
    QPushButton* btonfechavencimiento = nullptr;
    QWidget* pnelcontrol = nullptr;
    QLineEdit* editcantidad = nullptr;
    QLineEdit* editrut = nullptr;
    QTableWidget* griddocumentos = nullptr;
    QCheckBox* cboxpagados = nullptr;
    QCheckBox* cboxsolo = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;
    QPushButton* btontraslada = nullptr;
    QPushButton* btonselecciona = nullptr;

public slots:
    void acepta();
    void traslada();
    void selecciona();
    void lista();
    void fechaDocumento();
    void fechaVencimiento();
    // Leaving the key box: checks the key and shows the auxiliary (false: focus stays).
    bool leaveKey();
    // Leaving the "Rut" box.
    bool leaveRut();
    // Fills the document grid for the key in the box.
    void fillDocuments();
    void toggleMark(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    AnalysisEntry typedEntry() const;
    std::optional<db::Date> typedDate(const QLineEdit* edit) const;
    void emptyDocuments();
    void showAuxiliaryName();

    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
    VoucherWindowRunners runners_;
    std::string account_;
    std::string auxiliaryType_;
    std::string costCentre_;
    db::Date lineDate_;
    std::vector<DocumentRow> documents_;
    bool checkingKey_ = false;
    std::string acceptedKey_; // the key last checked and shown with its name
};

} // namespace tesela::vouchers
