/*
 * Loads company settings from empresa.Ini with leeempresa and checks the resulting
 * CompanyParameters field by field. Each test writes a small file into a folder of its own, loads
 * it with a fixed current date and compares the values. Missing keys fall back to defaults, some
 * of which depend on the process year, while a rate that cannot be read keeps the number already
 * held and comes back as a message. The parameters object may be reused from one company to the
 * next, so a load has to overwrite what the previous one left. The title lists have stopping rules
 * of their own, covered by the parameterised cases.
 */
#include "company_folder.h"
#include "store/parameters/company_parameters_load.h"

#include <fstream>
#include <gtest/gtest.h>
#include <tuple>

namespace tesela::store {
namespace {

using testing::CompanyFolder;
using Lines = std::vector<std::string>;

// A fixed date keeps the defaults stable: without a file the process period is March 2024, and the
// withholding rate is the one of that year.
const db::Date kToday{2024, 3, 15};

TEST(LeeEmpresa, AMissingFileGivesEveryDefault) {
    CompanyFolder company;
    CompanyParameters p;
    // The returned list holds messages for the user. An absent file is a normal start and gives
    // none.
    EXPECT_TRUE(leeempresa(company.path(), p, kToday).empty());

    EXPECT_EQ(p.processYear, 2024);
    EXPECT_EQ(p.processMonth, 3);
    EXPECT_EQ(p.accountLevels(), 0);
    EXPECT_FALSE(p.structure.defined());
    EXPECT_EQ(p.accountMask(), "");
    EXPECT_EQ(p.incomeStatement.level, -1); // the level count - 1
    EXPECT_EQ(p.vouchers.vatRateText, "19");
    // Rates are kept twice, as text for display, with a decimal comma, and as a number for
    // calculation: "13,75" and 13.75.
    EXPECT_EQ(p.vouchers.withholdingRateText, "13,75"); // the legal rate of 2024
    EXPECT_EQ(p.documents.ilaRateText, "20,5");
    EXPECT_DOUBLE_EQ(p.vatRate, 19.0);
    EXPECT_DOUBLE_EQ(p.withholdingRate, 13.75);
    EXPECT_DOUBLE_EQ(p.ilaRate, 20.5);
    EXPECT_EQ(p.documents.documentTypes,
              (Lines{"FACTURA", "NDEBITO", "NCREDITO", "CHEQUE", "LETRA", "FAR"}));
    EXPECT_FALSE(p.documents.ilaOnSales);
    EXPECT_TRUE(p.libraryBackup());
    EXPECT_FALSE(p.uniqueNumbering());
    EXPECT_FALSE(p.monthlyNumbering());
    EXPECT_EQ(p.vouchers.numbering, VoucherNumbering::PerTypeAndYear);
    EXPECT_FALSE(p.vouchers.processMonthOnly);
    EXPECT_EQ(p.banks.banks(), (std::vector<Bank>{{"BANCO", "BANCO"}}));
    EXPECT_EQ(p.banks.codeDescriptionLines(), Lines{"BANCO=BANCO"});
    EXPECT_EQ(p.accounts, SpecialAccounts{});
    EXPECT_EQ(p.ilaAccount, "");
    EXPECT_EQ(p.factors, MonthlyFactors{});
    EXPECT_EQ(p.receiptTypes, (Lines{"BOLETA", "BOLEXENTA"}));
    EXPECT_EQ(p.classTotals.titles, (Lines{"TOTAL 3", "TOTAL 4", "TOTAL 5"}));
    EXPECT_FALSE(p.classTotals.levelTwoTotals);
    EXPECT_EQ(p.incomeStatement.resultTitles,
              (Lines{"Margen de explotación", "Gastos de explotación", "Gastos no operacional"}));
    EXPECT_EQ(p.reconciliationStatuses, "PAGADO");
    EXPECT_EQ(p.colours, IncomeStatementColours{});
    EXPECT_EQ(p.cheques, ChequeLayout{});
    EXPECT_FALSE(std::filesystem::exists(company.iniFile())); // loading writes nothing
}

// A company that never set its rate withholds at the legal rate of its process year; a rate
// it set stays its own, whatever the law says now.
TEST(LeeEmpresa, TheWithholdingRateDefaultsToTheLegalRateOfTheProcessYear) {
    // The second case has a [VALORES] section without the withholding key, which still means the
    // rate was not set, so 2019 gives 10. In the third the file's own 10,75 wins over the 15,25
    // that 2026 would give.
    const std::tuple<std::string, std::string, double> cases[] = {
        {"[Fecha Proceso Contabilidad]\nAño Proceso=2026\n", "15,25", 15.25},
        {"[Fecha Proceso Contabilidad]\nAño Proceso=2019\n[VALORES]\nValor del I.V.A.=19\n", "10",
         10.0},
        {"[Fecha Proceso Contabilidad]\nAño Proceso=2026\n[VALORES]\n"
         "Retencion de Honorarios=10,75\n",
         "10,75", 10.75},
    };
    for (const auto& [ini, text, rate] : cases) {
        SCOPED_TRACE(ini);
        // Folder and parameters are new for each case, so neither a file nor a rate from the case
        // before can make this one pass.
        CompanyFolder company;
        company.writeIni(ini);
        CompanyParameters p;
        EXPECT_TRUE(leeempresa(company.path(), p, kToday).empty());
        EXPECT_EQ(p.vouchers.withholdingRateText, text);
        EXPECT_DOUBLE_EQ(p.withholdingRate, rate);
    }
}

TEST(LeeEmpresa, ReadsEverySettingOfAFullFile) {
    CompanyFolder company;
    // Lines end in CRLF as in files written on Windows, and the numbers mix both decimal signs
    // (13.75 and 31,5; 1,023 and 1.004), which must all be read alike.
    company.writeIni("[Fecha Proceso Contabilidad]\r\nAño Proceso=2023\r\nMes Proceso=11\r\n"
                     "[ESTRUCTURA PLAN DE CUENTAS]\r\nNiveles=3\r\nNivel 1=1\r\nNivel 2=2\r\n"
                     "Nivel 3=3\r\nFormato Cuenta=0.00.000\r\n"
                     "[BALANCES]\r\nNivel Estado Resultados=2\r\nLinea no operacional=4\r\n"
                     "Linea antes de impuestos=6\r\n"
                     "[PARAMETROS]\r\nTIPOS DE DOCUMENTOS=FACTURA,BOLETA\r\nILA VENTAS=1\r\n"
                     "[VALORES]\r\nValor del I.V.A.=18\r\nRetencion de Honorarios=13.75\r\n"
                     "Valor del I.L.A.=31,5\r\ncomprobantes x fecha=1\r\n"
                     "[COMPROBANTES CONTABLES]\r\nCORRELATIVO MENSUAL=1\r\n"
                     "RESPALDA BIBLIOTECA=0\r\n"
                     "[CUENTAS CONTABLES]\r\nIVA DEBITO=2.01.001\r\nCAJA=1.01.001\r\n"
                     "IMPUESTO (Compras)=2.01.009\r\nCENTRALIZA A BANCO=1\r\n"
                     "CUENTA ILA=2.01.004\r\n"
                     "[FACTORES]\r\nEnero=1,023\r\nDiciembre=1.004\r\n"
                     "[BOLETAS DE VENTAS]\r\nBOLETA=\r\nBOLETA EXENTA=\r\n"
                     "[Tabla de Bancos]\r\nBCH=BANCO DE CHILE\r\nBCI=BANCO CREDITO\r\n"
                     "[CONCILIACION BANCARIA]\r\nESTADOS=PAGADO,PENDIENTE\r\n"
                     "[COLOR LINEAS EERR]\r\nColor EERR Nivel 0=255\r\n");
    CompanyParameters p;
    EXPECT_TRUE(leeempresa(company.path(), p, kToday).empty());

    EXPECT_EQ(p.processYear, 2023);
    EXPECT_EQ(p.processMonth, 11);
    // Levels beyond the three defined keep empty digit texts, so the array has five entries
    // whatever the depth of the chart.
    EXPECT_EQ(p.structure, (AccountStructure{3, {"1", "2", "3", "", ""}, "0.00.000"}));
    EXPECT_EQ(p.incomeStatement.level, 2);
    EXPECT_EQ(p.incomeStatement.nonOperatingLine, "4");
    EXPECT_EQ(p.incomeStatement.beforeTaxLine, "6");
    EXPECT_EQ(p.documents.documentTypes, (Lines{"FACTURA", "BOLETA"}));
    EXPECT_TRUE(p.documents.ilaOnSales);
    EXPECT_DOUBLE_EQ(p.vatRate, 18.0);
    EXPECT_DOUBLE_EQ(p.withholdingRate, 13.75);
    EXPECT_DOUBLE_EQ(p.ilaRate, 31.5);
    EXPECT_EQ(p.vouchers.withholdingRateText, "13.75"); // the text as typed
    EXPECT_TRUE(p.vouchers.processMonthOnly);
    EXPECT_TRUE(p.monthlyNumbering());
    EXPECT_FALSE(p.libraryBackup());
    EXPECT_EQ(p.accounts.vatDebit, "2.01.001");
    EXPECT_EQ(p.accounts.cash, "1.01.001");
    EXPECT_EQ(p.accounts.purchaseTax, "2.01.009");
    EXPECT_TRUE(p.accounts.centralizeToBank);
    EXPECT_EQ(p.ilaAccount, "2.01.004");
    // The array counts from 0 and factorOf() from 1, so factors[0] and factorOf(1) are both
    // January.
    EXPECT_EQ(p.factors[0], "1,023");
    EXPECT_DOUBLE_EQ(*p.factorOf(1), 1.023);
    EXPECT_DOUBLE_EQ(*p.factorOf(12), 1.004);
    // A month without a factor gives no value rather than 0 or 1, so callers have to check before
    // they dereference.
    EXPECT_FALSE(p.factorOf(2).has_value());
    // Receipt types are the key names of the section; the values after the equals sign are empty
    // here and play no part. Keys found in the file replace the default list.
    EXPECT_EQ(p.receiptTypes, (Lines{"BOLETA", "BOLETA EXENTA"}));
    EXPECT_EQ(p.banks.codes(), (Lines{"BCH", "BCI"}));
    EXPECT_EQ(p.banks.descriptions(), (Lines{"BANCO DE CHILE", "BANCO CREDITO"}));
    EXPECT_EQ(p.banks.descriptionOf("BCI"), "BANCO CREDITO");
    EXPECT_EQ(p.banks.descriptionOf("XYZ"), std::nullopt);
    EXPECT_EQ(p.banks.codeOf("BANCO DE CHILE"), "BCH");
    EXPECT_EQ(p.reconciliationStatuses, "PAGADO,PENDIENTE");
    EXPECT_EQ(p.colours.level0, 255);
    // A colour the file does not set stays without a value, which keeps it distinct from a colour
    // of 0.
    EXPECT_EQ(p.colours.level2, std::nullopt);
}

TEST(LeeEmpresa, ANewSelectionLeavesNothingOfThePreviousCompany) {
    CompanyFolder first;
    first.writeIni("[ESTRUCTURA PLAN DE CUENTAS]\nNiveles=2\nFormato Cuenta=0.00\n"
                   "[BALANCES]\nTOTAL ER100=Margen\nTOTAL ER101=Gastos\nTOTAL ER102=Otros\n"
                   "TOTAL ER103=Cuarto\n"
                   "[BOLETAS DE VENTAS]\nTICKET=\n"
                   "[Tabla de Bancos]\nBCH=BANCO DE CHILE\n"
                   "[COMPROBANTES CONTABLES]\nCORRELATIVO UNICO=1\n"
                   "[Cheques]\nCol Monto=400\nFont Tipo=Courier New\n");
    // The second company has no file at all, so whatever p holds after its load has to come from
    // the defaults.
    CompanyFolder second;
    CompanyParameters p;
    leeempresa(first.path(), p, kToday);
    // These checks prove that the first load did change p; without them the comparison at the end
    // could pass on a load that reads nothing.
    ASSERT_EQ(p.incomeStatement.resultTitles.size(), 4u);
    ASSERT_EQ(p.cheques.amount.column, 400);

    leeempresa(second.path(), p, kToday);
    CompanyParameters fresh;
    leeempresa(second.path(), fresh, kToday);
    // Compares the reused object with one that was never used. A field that leeempresa forgets to
    // reset, such as the fourth result title or the cheque column 400, makes them differ.
    EXPECT_EQ(p, fresh);
}

TEST(LeeEmpresa, ARateThatIsNoNumberKeepsTheHeldNumberAndIsReported) {
    CompanyFolder company;
    // A key with an empty value is not the same as a missing key: the empty withholding rate is
    // reported as an error, whereas a missing one takes the legal rate.
    company.writeIni("[VALORES]\nValor del I.V.A.=diecinueve\nRetencion de Honorarios=\n"
                     "Valor del I.L.A.=x\n");
    CompanyParameters p;
    // The numbers held beforehand differ from the defaults 19, 13.75 and 20.5, so the checks can
    // tell a kept value from a default one.
    p.vatRate = 18.0;
    p.withholdingRate = 11.5;
    p.ilaRate = 27.0;

    const auto messages = leeempresa(company.path(), p, kToday);

    // Messages come in a fixed order, VAT, withholding, ILA, and one bad rate does not stop the
    // others from being checked.
    EXPECT_EQ(messages, (Lines{"Error en Valor del IVA, Ver parámetros",
                               "Error en Ret. Honorarios, Ver parámetros",
                               "Error en Valor del ILA, Ver parámetros"}));
    EXPECT_DOUBLE_EQ(p.vatRate, 18.0);
    EXPECT_DOUBLE_EQ(p.withholdingRate, 11.5);
    EXPECT_DOUBLE_EQ(p.ilaRate, 27.0);
    EXPECT_EQ(p.vouchers.vatRateText, "diecinueve"); // shown as it is, to be corrected
}

TEST(LeeEmpresa, BothNumberingKeysTickedMeanTheUniqueSequence) {
    CompanyFolder company;
    // The file can hold both keys at once, but the two modes exclude each other after loading: the
    // unique sequence wins and the monthly one reads false.
    company.writeIni("[COMPROBANTES CONTABLES]\nCORRELATIVO UNICO=1\nCORRELATIVO MENSUAL=1\n");
    CompanyParameters p;
    leeempresa(company.path(), p, kToday);
    EXPECT_TRUE(p.uniqueNumbering());
    EXPECT_FALSE(p.monthlyNumbering());
}

TEST(LeeEmpresa, AProcessMonthTheCalendarCannotHoldGivesTheCurrentOne) {
    CompanyFolder company;
    // Year 0 and month 13 are both out of range, and both are replaced from the current date
    // instead of being passed on to date calculations.
    company.writeIni("[Fecha Proceso Contabilidad]\nAño Proceso=0\nMes Proceso=13\n");
    CompanyParameters p;
    leeempresa(company.path(), p, kToday);
    EXPECT_EQ(p.processYear, 2024);
    EXPECT_EQ(p.processMonth, 3);
}

TEST(LeeEmpresa, TheSelectedCompanysMonthBecomesTheProcessPeriod) {
    CompanyFolder company;
    company.writeIni("[Fecha Proceso Contabilidad]\nAño Proceso=2023\nMes Proceso=2\n");
    common::ProgramState state(kToday);
    state.company.folder = company.path();
    CompanyParameters p;
    // This overload takes the folder from the program state and also writes the period back into
    // it, so the caller need not copy year and month.
    leeempresa(state, p, kToday);
    EXPECT_EQ(state.process, common::ProcessPeriod(2023, 2));
    // 2023 is no leap year, so February ends on the 28th.
    EXPECT_EQ(state.process.lastDay(), (db::Date{2023, 2, 28}));
}

TEST(LeeEmpresa, FindsAFileNamedInAnotherCase) {
    CompanyFolder company;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the load. The test says most on file systems that distinguish case, where opening
    // empresa.Ini directly would not find this file.
    std::ofstream(company.path() / "EMPRESA.INI") << "[ESTRUCTURA PLAN DE CUENTAS]\nNiveles=4\n";
    CompanyParameters p;
    leeempresa(company.path(), p, kToday);
    EXPECT_EQ(p.accountLevels(), 4);
}

TEST(LeeEmpresa, ALegacyWindowsFileKeepsItsAccents) {
    CompanyFolder company;
    // windows-1252: "Año" with ñ = 0xF1.
    company.writeIni("[Fecha Proceso Contabilidad]\r\nA\xF1o Proceso=2019\r\nMes Proceso=5\r\n");
    CompanyParameters p;
    leeempresa(company.path(), p, kToday);
    // If the byte were not converted, the key would not match "Año Proceso" and the year would
    // fall back to 2024, the one of kToday.
    EXPECT_EQ(p.processYear, 2019);
}

TEST(LeeEmpresa, SplitsDocumentTypesAtEachComma) {
    CompanyFolder company;
    // The text splits into five pieces. The two empty ones, between the double comma and after the
    // last, are dropped, and the blank before LETRA is trimmed, which leaves three.
    company.writeIni("[PARAMETROS]\nTIPOS DE DOCUMENTOS=FACTURA,,NCREDITO, LETRA,\n");
    CompanyParameters p;
    leeempresa(company.path(), p, kToday);
    EXPECT_EQ(p.documents.documentTypes, (Lines{"FACTURA", "NCREDITO", "LETRA"}));
}

struct TitleCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    // Holds the whole text of the file, header and keys, not just the name of a section.
    const char* section;
    Lines expectedResultTitles;
    Lines expectedClassTitles;
};

class TitleListTest : public ::testing::TestWithParam<TitleCase> {};

// Each case sets one of the two lists and checks both, so a key of one section that leaked into
// the other list would show.
TEST_P(TitleListTest, LinesTakeTheirKeysUntilTheFirstEmptyValue) {
    CompanyFolder company;
    company.writeIni(GetParam().section);
    CompanyParameters p;
    leeempresa(company.path(), p, kToday);
    EXPECT_EQ(p.incomeStatement.resultTitles, GetParam().expectedResultTitles);
    EXPECT_EQ(p.classTotals.titles, GetParam().expectedClassTitles);
}

// What a file without title keys gives; titles that are read replace these by position, and the
// positions not reached keep their default.
const Lines kResultDefaults{"Margen de explotación", "Gastos de explotación",
                            "Gastos no operacional"};
const Lines kClassDefaults{"TOTAL 3", "TOTAL 4", "TOTAL 5"};

// Result titles are read from TOTAL ER100 upwards and stop at the first missing or empty key, so
// with ER101 empty the C of ER102 is not used. Class titles start at TOTAL 3. A missing one among
// the first three takes its key name and reading goes on, but an empty one stops it. Beyond the
// defaults a gap ends the list: TOTAL 6 is added as "d", TOTAL 7 is absent, and so TOTAL 8 is left
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleListTest,
    ::testing::Values(
        TitleCase{"FirstLineOnly",
                  "[BALANCES]\nTOTAL ER100=Margen\n",
                  {"Margen", "Gastos de explotación", "Gastos no operacional"},
                  kClassDefaults},
        TitleCase{"EmptyValueStops",
                  "[BALANCES]\nTOTAL ER100=A\nTOTAL ER101=\nTOTAL ER102=C\n",
                  {"A", "Gastos de explotación", "Gastos no operacional"},
                  kClassDefaults},
        TitleCase{"MoreLinesThanTheDefaults",
                  "[BALANCES]\nTOTAL ER100=A\nTOTAL ER101=B\nTOTAL ER102=C\nTOTAL ER103=D\n",
                  {"A", "B", "C", "D"},
                  kClassDefaults},
        TitleCase{"AGapEndsTheResultTitles", "[BALANCES]\nTOTAL ER101=B\n", kResultDefaults,
                  kClassDefaults},
        // A missing class title takes its key name; the keys go on after it.
        TitleCase{"MissingClassTitleTakesTheKeyName",
                  "[TITULOS ESTADOS DE RESULTADOS]\nTOTAL 4=Resultado operacional\n",
                  kResultDefaults,
                  {"TOTAL 3", "Resultado operacional", "TOTAL 5"}},
        TitleCase{"ClassTitlesBeyondTheDefaults",
                  "[TITULOS ESTADOS DE RESULTADOS]\nTOTAL 3=a\nTOTAL 4=b\nTOTAL 5=c\n"
                  "TOTAL 6=d\nTOTAL 8=f\n",
                  kResultDefaults,
                  {"a", "b", "c", "d"}},
        TitleCase{"EmptyClassTitleStops", "[TITULOS ESTADOS DE RESULTADOS]\nTOTAL 3=\n",
                  kResultDefaults, kClassDefaults}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeeEmpresa, TheClassTitleIsTheLineOfTheClass) {
    // Class numbers start at 3, so the title of class n is at position n - 3: class 3 is the first
    // and class 5 the third. Classes on either side, 2 and 6 here, give an empty title instead of
    // reading outside the list.
    ClassTotalTitles titles{{"Margen", "Operacional", "Final"}, false};
    EXPECT_EQ(titles.titleOfClass(3), "Margen");
    EXPECT_EQ(titles.titleOfClass(5), "Final");
    EXPECT_EQ(titles.titleOfClass(6), "");
    EXPECT_EQ(titles.titleOfClass(2), "");
}

} // namespace
} // namespace tesela::store
