#pragma once
// Tformdeclaracionhonorarios, "Declaración Jurada 1879 ": the sworn statement of the fees paid
// and the tax withheld in the process year, one line per fee earner with the certificate numbers
// the certificates give, shown in the memo and written by "A CSV" to the file chosen in a save
// dialog (windows-1252, CRLF after each line, all or nothing).

#include "common/access/current_user.h"
#include "forms/tformform.h"

#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::taxdocs {

class Tformdeclaracionhonorarios : public forms::Tformform {
    Q_OBJECT
public:
    Tformdeclaracionhonorarios(store::TBD& bd, store::CompanyParameters& parameters,
                               QWidget* parent = nullptr);

    // "Prepara Declaraciòn Jurada": the lines into the memo.
    void prepara();
    // "A CSV": the lines into the chosen file. False when nothing was written.
    bool aCsv();
    const std::vector<std::string>& lines() const { return lines_; }

    QLineEdit* editprimernumero = nullptr;
    QPushButton* btonprepara = nullptr;
    QPushButton* btoncsv = nullptr;
    QPushButton* btonsale = nullptr;
    QPlainTextEdit* memolineas = nullptr;

private:
    bool attempt(const std::function<void()>& action);

    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    std::vector<std::string> lines_;
};

} // namespace tesela::taxdocs
