/*
 * Makes a whole demo company by running fixed stages over one DemoBook: registers, twelve months
 * of work, bank reconciliation, monthly totals and the closing into the next year. Each stage
 * builds on what the earlier ones stored, and progress is reported after it.
 */
#include "democompany/demo_company.h"

#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "democompany/demo_book.h"
#include "platform/db/field.h"

#include <system_error>

namespace tesela::demo {

namespace fs = std::filesystem;

namespace {

void requireEmptyRoot(const fs::path& dataRoot) {
    std::error_code error;
    if (fs::exists(dataRoot, error) && !fs::is_empty(dataRoot, error))
        common::raiseUserError(std::string(kDemoRootNotEmpty) + dataRoot.string());
    // Creates missing parent folders too. A folder that already exists is no error, so `error` is
    // set just for a real failure.
    fs::create_directories(dataRoot, error);
    if (error)
        common::raiseUserError("No puede crear directorio " + dataRoot.string());
}

} // namespace

DemoCompany generateDemoCompany(const fs::path& dataRoot, const DemoSize& size,
                                const DemoProgress& progress) {
    requireEmptyRoot(dataRoot);
    // Numbers become text in stored descriptions as in the program.
    db::setNumberFormatter(&common::formatNumber);
    // Twelve months plus registers, reconciliation, totals and closing make 16. Month m reports 1
    // + m, so December is 13 and the last three stages are 14, 15 and 16.
    constexpr int kSteps = 12 + 4;
    auto report = [&](std::string_view stage, int done) {
        if (progress)
            progress(stage, done, kSteps);
    };
    report("Creando empresa de demostración", 0);
    DemoBook book(dataRoot, *db::Date::make(size.year, 1, 1));
    DemoActivity activity(book, size.seed, size.vouchers);
    activity.seedRegisters();
    report("Plan de cuentas y registros auxiliares", 1);
    for (int month = 1; month <= 12; ++month) {
        activity.runMonth(month);
        report("Movimiento del mes " + std::to_string(month), 1 + month);
    }
    activity.reconcileBank();
    report("Conciliación bancaria", 14);
    activity.recomputeTotals();
    report("Totales mensuales", 15);
    activity.closeYearIntoNext();
    report("Empresa de demostración lista", kSteps);
    return {book.companyFolder(), size.year};
}

} // namespace tesela::demo
