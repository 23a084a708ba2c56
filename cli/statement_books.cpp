/*
 * Turns the chart totals of the process year into one of three statements and hands it over as a
 * print or a grid. The month range is settled and checked first, then the existence of the year's
 * chart, then its accounts, so a refused request delivers nothing. The statement is built once and
 * both forms draw on it, which keeps their figures equal; just the print receives the subtitle,
 * the signatories and the audit log.
 */
#include "cli/statement_books.h"

#include "cli/cli_failure.h"
#include "cli/headless_company.h"
#include "common/config/program_state.h"
#include "common/core/month.h"
#include "ledgers/chart_totals.h"
#include "ledgers/statement.h"
#include "ledgers/statement_print.h"
#include "ledgers/year_tables.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/working_voucher_print.h"

#include <algorithm>

namespace tesela::cli {

namespace {

ledgers::Statement buildStatement(StatementBook book,
                                  const std::vector<ledgers::ChartAccountTotals>& chart,
                                  const ledgers::StatementOptions& options) {
    switch (book) {
    case StatementBook::EightColumn:
        return ledgers::eightColumnBalance(chart, options);
    case StatementBook::Classified:
        return ledgers::classifiedBalance(chart, options);
    case StatementBook::Income:
        break;
    }
    return ledgers::incomeStatement(chart, options);
}

} // namespace

std::string rangeSubtitle(int fromMonth, int toMonth, int year) {
    return "Rango  : " + std::string(common::monthName(fromMonth)) + " a " +
           std::string(common::monthName(toMonth)) + " de " + std::to_string(year);
}

std::string processMonthSubtitle(int month, int year) {
    return "Al mes de : " + std::string(common::monthName(month)) + " de " + std::to_string(year);
}

void writeStatement(HeadlessCompany& company, const StatementRequest& asked,
                    const BookTarget& target) {
    store::TBD& bd = company.bd();
    const int year = company.state().process.year();
    StatementRequest request = asked;
    // Replaces whatever months were asked: with March as process month, a request for 5 to 8
    // becomes 1 to 3.
    if (request.toProcessMonth) {
        request.fromMonth = 1;
        request.toMonth = company.state().process.month();
    }
    // Three tests bound both ends, since the order test carries each limit to the other month: 4
    // to 4 passes, 5 to 3 and 0 to 6 are refused.
    if (request.fromMonth < 1 || request.toMonth > 12 || request.fromMonth > request.toMonth)
        failUsage("Rango de meses inválido: --desde y --hasta van de 1 a 12, en orden");
    if (!ledgers::chartExists(company.session(), year))
        failData(std::to_string(year) + " : Año Contable NO Definido ");
    const std::vector<ledgers::ChartAccountTotals> chart =
        ledgers::readChartTotals(company.session(), year);
    if (chart.empty())
        failData(" Sin Cuentas Definidas ");

    ledgers::StatementOptions options;
    options.fromMonth = request.fromMonth;
    options.toMonth = request.toMonth;
    // Zero or less means the company's own depth, raised to 1 if that setting is lower; a positive
    // level is passed on without an upper limit.
    options.level = request.level > 0 ? request.level : std::max(1, bd.settings().accountLevels);
    options.showCodes = true;
    options.levelTwoTotals = company.parameters().classTotals.levelTwoTotals;
    // The titles are captured by copy, so the function does not depend on the company's parameters
    // staying alive.
    options.classTitle = [titles = company.parameters().classTotals](int accountClass) {
        return titles.titleOfClass(accountClass);
    };
    const ledgers::Statement statement = buildStatement(request.book, chart, options);

    ledgers::StatementPrint print;
    print.level = options.level;
    // The flag decides, not the months: January to March asked as a range keeps the range subtitle
    // even when March is the process month.
    print.subtitle = request.toProcessMonth
                         ? processMonthSubtitle(request.toMonth, year)
                         : rangeSubtitle(request.fromMonth, request.toMonth, year);
    if (bd.Empresas().active())
        print.signatories = vouchers::signatoriesOf(bd.Empresas());
    deliverBook(company.state(), target,
                {[&](common::LinePrinter& printer) {
                     ledgers::printStatement(printer, statement, print, &bd.audit());
                 },
                 [&] {
                     return ledgers::statementGrid(statement);
                 }});
}

} // namespace tesela::cli
