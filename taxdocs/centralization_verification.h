#pragma once
// "&Verifica" of the selective centralizations: the documents marked `Considerar` = "S" are
// repaired where the repair is certain (amounts to whole pesos, an item with only its amount
// given becomes one unit at that price), all in one transaction, and then checked in the order
// a run would refuse them. The first problem found is reported.

#include "taxdocs/centralization_documents.h"

#include <optional>
#include <string>

namespace tesela::store {
class TBD;
class ProgressPanel;
} // namespace tesela::store

namespace tesela::taxdocs {

inline constexpr const char* kVerificationCaption = "Documentos de Ventas Con Problemas";

struct VerificationResult {
    int documents = 0;                  // marked documents looked at
    int repaired = 0;                   // documents whose amounts or items were repaired
    std::optional<std::string> problem; // the first one, in the window's words
};

// Sales and purchases only.
VerificationResult verifyMarkedDocuments(store::TBD& bd, CentralizedBook book, int year, int month,
                                         store::ProgressPanel* panel = nullptr);

} // namespace tesela::taxdocs
