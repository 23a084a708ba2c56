/*
 * Checks the functions that save one group of company parameters to empresa.Ini and bring the held
 * CompanyParameters up to date. A parameterised test loads a full file, saves one group, compares
 * the file's entries before and after, and then loads it again to see that file and memory agree.
 * Single tests cover a missing file, lists cut at an incomplete row, and numbering modes. Refused
 * input must raise a UserError and leave both the file and the held parameters as they were. The
 * owner name goes to a file of the installation instead.
 */
#include "common/config/case_fold.h"
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "company_folder.h"
#include "store/parameters/company_parameters_load.h"
#include "store/parameters/company_parameters_save.h"
#include "store/parameters/owner_name.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace tesela::store {
namespace {

using testing::CompanyFolder;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Supplies the period only when a file has none; kFullFile names November 2023 itself.
const db::Date kToday{2024, 3, 15};

// A company file with every group filled, a key nobody knows in most sections, a comment and a
// section of its own.
const char* const kFullFile =
    "; escrito a mano\r\n"
    "[Fecha Proceso Contabilidad]\r\nAño Proceso=2023\r\nMes Proceso=11\r\n"
    "[ESTRUCTURA PLAN DE CUENTAS]\r\nNiveles=2\r\nNivel 1=1\r\nNivel 2=2\r\n"
    "Nivel 3=\r\nNivel 4=\r\nNivel 5=\r\nFormato Cuenta=0.00\r\nExtra=e1\r\n"
    "[BALANCES]\r\nNivel Estado Resultados=1\r\nLinea no operacional=3\r\n"
    "Linea antes de impuestos=5\r\nTOTAL ER100=Margen\r\n"
    "TOTAL ER101=Gastos\r\nTOTAL ER102=Otros\r\nTOTAL ER103=Cuarto\r\n"
    "Extra=e2\r\n"
    "[TITULOS ESTADOS DE RESULTADOS]\r\nTOTAL 3=t3\r\nTOTAL 4=t4\r\n"
    "TOTAL 5=t5\r\nTOTALES NIVEL 2=0\r\nExtra=e3\r\n"
    "[PARAMETROS]\r\nTIPOS DE DOCUMENTOS=FACTURA,NCREDITO\r\n"
    "ILA VENTAS=0\r\nExtra=e4\r\n"
    "[VALORES]\r\nValor del I.V.A.=19\r\nRetencion de Honorarios=10,75\r\n"
    "Valor del I.L.A.=20,5\r\ncomprobantes x fecha=0\r\nExtra=e5\r\n"
    "[COMPROBANTES CONTABLES]\r\nCORRELATIVO UNICO=1\r\n"
    "CORRELATIVO MENSUAL=0\r\nRESPALDA BIBLIOTECA=1\r\nExtra=e6\r\n"
    "[CUENTAS CONTABLES]\r\nIVA DEBITO=2.01\r\nCLIENTES=1.03\r\n"
    "CUENTA ILA=2.09\r\nCENTRALIZA A BANCO=0\r\nExtra=e7\r\n"
    "[FACTORES]\r\nEnero=1,01\r\nExtra=e8\r\n"
    "[BOLETAS DE VENTAS]\r\nBOLETA=\r\nBOLEXENTA=\r\n"
    "[Tabla de Bancos]\r\nBCH=BANCO DE CHILE\r\nBCI=BANCO CREDITO\r\n"
    "[CONCILIACION BANCARIA]\r\nESTADOS=PAGADO\r\n"
    "[COLOR LINEAS EERR]\r\nColor EERR Nivel 0=4315430\r\n"
    "[Cheques]\r\nCol Monto=300\r\n"
    "[Parametros Envio]\r\nServidor=correo.example\r\n"
    "[Mio]\r\nClave=valor\r\n";

using Entries = std::map<std::pair<std::string, std::string>, std::string>;

// Flattens a file into one map. Section and key names are case-folded so that a difference in case
// alone is no change, while values are compared exactly. Comments and the order of keys are lost
// here.
Entries entriesOf(const common::IniFile& ini) {
    Entries entries;
    for (const auto& section : ini.sectionNames())
        for (const auto& [key, value] : ini.sectionValues(section))
            entries[{common::foldCase(section), common::foldCase(key)}] = value;
    return entries;
}

// The section/key pairs whose value differs, appeared or went away.
std::set<std::pair<std::string, std::string>> changedKeys(const Entries& before,
                                                          const Entries& after) {
    // The first pass finds values that changed or went away, the second those that appeared. Going
    // from banks BCH and BCI to BES and an unchanged BCH reports BCI and BES, but not BCH.
    std::set<std::pair<std::string, std::string>> changed;
    for (const auto& [key, value] : before)
        if (auto it = after.find(key); it == after.end() || it->second != value)
            changed.insert(key);
    for (const auto& [key, value] : after)
        if (!before.contains(key))
            changed.insert(key);
    return changed;
}

struct KeyPattern {
    std::string section;
    std::string keyPrefix; // empty: any key of the section
};

// The section must match whole, the key only by its start: "TOTAL ER" admits TOTAL ER100 and TOTAL
// ER103. The blank in "TOTAL " matters, since it keeps out TOTALES NIVEL 2, which therefore needs
// a pattern of its own. An empty prefix matches every key.
bool allowed(const std::pair<std::string, std::string>& key,
             const std::vector<KeyPattern>& patterns) {
    for (const auto& p : patterns)
        if (key.first == common::foldCase(p.section) &&
            key.second.starts_with(common::foldCase(p.keyPrefix)))
            return true;
    return false;
}

struct GroupSave {
    const char* name;
    // Saves an edited group and makes the same change to the expected held parameters.
    std::function<void(const fs::path&, CompanyParameters& held, CompanyParameters& expected)> save;
    // The keys the save may touch. Not all of them have to change, but a change outside them fails
    // the test.
    std::vector<KeyPattern> keys;
};

std::vector<KeyPattern> keysOf(std::string section, const Lines& keys) {
    std::vector<KeyPattern> patterns;
    for (const auto& key : keys)
        patterns.push_back({section, key});
    return patterns;
}

// Takes the first list by value so it can be extended and returned; needed for a group whose keys
// lie in two sections.
std::vector<KeyPattern> joined(std::vector<KeyPattern> a, const std::vector<KeyPattern>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class GroupSaveTest : public ::testing::TestWithParam<GroupSave> {};

TEST_P(GroupSaveTest, WritesOnlyItsOwnKeysAndMakesThemCurrent) {
    CompanyFolder company;
    company.writeIni(kFullFile);
    const auto before = entriesOf(company.ini());
    CompanyParameters held;
    leeempresa(company.path(), held, kToday);
    // Copied after the load, so the edits made by the case are the only differences allowed. A
    // save that disturbs another group in memory fails the comparison with held.
    auto expected = held;

    GetParam().save(company.path(), held, expected);

    const auto changed = changedKeys(before, entriesOf(company.ini()));
    // Without this, a save that wrote nothing would pass the loop below, which would have no key
    // to check.
    EXPECT_FALSE(changed.empty());
    for (const auto& key : changed)
        EXPECT_TRUE(allowed(key, GetParam().keys)) << key.first << " / " << key.second;
    EXPECT_EQ(held, expected);
    // The comment line is not among the entries compared above, so its survival is checked on the
    // raw text.
    EXPECT_TRUE(company.iniText().starts_with("; escrito a mano\r\n"));

    // What was saved is what the next selection loads.
    CompanyParameters reloaded;
    EXPECT_TRUE(leeempresa(company.path(), reloaded, kToday).empty());
    // Covers the parsed numbers as well as the texts, so a value that is written in a form the
    // load reads differently is caught here.
    EXPECT_EQ(reloaded, held);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GroupSaveTest,
    ::testing::Values(
        GroupSave{
            "DocumentTypes",
            [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                // The empty type is dropped and " LETRA " is trimmed before saving, so the file
                // and the held list agree.
                saveDocumentSettings(f, held, {{"FACTURA", "", " LETRA ", "FAR"}, true, "31.5"});
                expected.documents = {{"FACTURA", "LETRA", "FAR"}, true, "31.5"};
                // The number lies outside the documents group and its key is in VALORES, so this
                // save reaches beyond its own section and struct.
                expected.ilaRate = 31.5;
            },
            {{"PARAMETROS", "TIPOS DE DOCUMENTOS"},
             {"PARAMETROS", "ILA VENTAS"},
             {"VALORES", "Valor del I.L.A."}}},
        GroupSave{"Accounts",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      // CUENTA ILA shares this section but is not in the list of allowed keys:
                      // saving the accounts must leave it to saveIlaAccount.
                      auto accounts = held.accounts;
                      accounts.vatDebit = "2.02";
                      accounts.purchaseTax = "2.05";
                      accounts.centralizeToBank = true;
                      escribeempresa(f, held, accounts);
                      expected.accounts = accounts;
                  },
                  keysOf("CUENTAS CONTABLES",
                         {"IVA DEBITO", "IVA CREDITO", "UTILIDAD/PERDIDA", "HONORARIOS POR PAGAR",
                          "HONORARIOS POR COBRAR", "BOLETAS A CLIENTES", "VENTAS SIN BOLETAS",
                          "CLIENTES", "DETVENTAS", "PROVEEDORES", "HONORARIOS", "BANCO", "CAJA",
                          "IMPUESTO (Compras)", "CENTRALIZA A BANCO"})},
        GroupSave{"ClassTotalTitles",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      // The file had three titles and only two are saved, so the key of the third
                      // has to be removed and not left with its old text.
                      saveClassTotalTitles(f, held, {{"Margen bruto", "Resultado"}, true});
                      expected.classTotals = {{"Margen bruto", "Resultado"}, true};
                      // TOTAL 5 is gone from the file: its line takes the key name again.
                      expected.classTotals.titles.push_back("TOTAL 5");
                  },
                  {{"TITULOS ESTADOS DE RESULTADOS", "TOTAL "},
                   {"TITULOS ESTADOS DE RESULTADOS", "TOTALES NIVEL 2"}}},
        GroupSave{"ReceiptTypes",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      // "boleta" repeats BOLETA in another case and is dropped, the first spelling
                      // being kept. The empty entry is skipped and TICKET after it is still saved,
                      // unlike the bank grid, which ends at an incomplete row.
                      saveReceiptTypes(f, held, {"BOLETA", "", "TICKET", "boleta"});
                      expected.receiptTypes = {"BOLETA", "TICKET"};
                  },
                  {{"BOLETAS DE VENTAS", ""}}},
        GroupSave{
            "Banks",
            [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                // BCI is missing from the new list, so its key must leave the file; the section is
                // replaced, not added to.
                saveBanks(f, held, {{"BES", "BANCO ESTADO"}, {"BCH", "BANCO DE CHILE"}});
                expected.banks = BankList({{"BES", "BANCO ESTADO"}, {"BCH", "BANCO DE CHILE"}});
            },
            {{"Tabla de Bancos", ""}}},
        GroupSave{"AccountStructure",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      saveAccountStructure(f, held, {3, {"1", "2", "3", "", ""}, ""});
                      // The empty format is filled in from the digits of each level: 1, 2 and 3
                      // give 0, 00 and 000, joined by points. The income statement level stays at
                      // 1 because the file sets it, so the new level count does not move it.
                      expected.structure = {3, {"1", "2", "3", "", ""}, "0.00.000"};
                  },
                  keysOf("ESTRUCTURA PLAN DE CUENTAS", {"Niveles", "Nivel 1", "Nivel 2", "Nivel 3",
                                                        "Nivel 4", "Nivel 5", "Formato Cuenta"})},
        GroupSave{
            "VoucherSettings",
            [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                // The file starts with the unique sequence ticked, so changing to the monthly one
                // has to clear one key and set the other.
                const VoucherSettings edited{"19,5", "13.75", true,
                                             VoucherNumbering::MonthlyPerType, false};
                saveVoucherSettings(f, held, edited);
                expected.vouchers = edited;
                // The numbers sit beside the vouchers group, not in it, and must follow the saved
                // texts.
                expected.vatRate = 19.5;
                expected.withholdingRate = 13.75;
            },
            joined(keysOf("VALORES",
                          {"Valor del I.V.A.", "Retencion de Honorarios", "comprobantes x fecha"}),
                   keysOf("COMPROBANTES CONTABLES",
                          {"CORRELATIVO UNICO", "CORRELATIVO MENSUAL", "RESPALDA BIBLIOTECA"}))},
        GroupSave{"Factors",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      // January is left blank although the file has 1,01: the new set replaces the
                      // old one whole. Index 1 is February and index 11 December. A blank month is
                      // accepted, unlike a blank rate.
                      MonthlyFactors factors;
                      factors[1] = "1,02";
                      factors[11] = "1.005";
                      saveFactors(f, held, factors);
                      expected.factors = factors;
                  },
                  {{"FACTORES", "Enero"},
                   {"FACTORES", "Febrero"},
                   {"FACTORES", "Marzo"},
                   {"FACTORES", "Abril"},
                   {"FACTORES", "Mayo"},
                   {"FACTORES", "Junio"},
                   {"FACTORES", "Julio"},
                   {"FACTORES", "Agosto"},
                   {"FACTORES", "Septiembre"},
                   {"FACTORES", "Octubre"},
                   {"FACTORES", "Noviembre"},
                   {"FACTORES", "Diciembre"}}},
        GroupSave{"IncomeStatement",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      // Saving two titles over four must also drop "Otros" and "Cuarto", or the
                      // next load would bring them back.
                      const IncomeStatementSettings edited{1, "4", "7", {"Margen", "Gastos"}};
                      saveIncomeStatementSettings(f, held, edited);
                      expected.incomeStatement = edited;
                      // Three lines are always shown; the third is the default again.
                      expected.incomeStatement.resultTitles.push_back("Gastos no operacional");
                  },
                  {{"BALANCES", "Nivel Estado Resultados"},
                   {"BALANCES", "Linea no operacional"},
                   {"BALANCES", "Linea antes de impuestos"},
                   {"BALANCES", "TOTAL ER"}}},
        GroupSave{"IlaAccount",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      saveIlaAccount(f, held, "2.10");
                      expected.ilaAccount = "2.10";
                  },
                  {{"CUENTAS CONTABLES", "CUENTA ILA"}}},
        GroupSave{"Colours",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      // No value for level 0 means leave it alone, not clear it: the colour
                      // 4315430 from the file stays held, and only the level 2 key may change.
                      saveIncomeStatementColours(f, held, {std::nullopt, 16758639});
                      expected.colours.level2 = 16758639;
                  },
                  {{"COLOR LINEAS EERR", "Color EERR Nivel 2"}}},
        GroupSave{"ProcessPeriod",
                  [](const fs::path& f, CompanyParameters& held, CompanyParameters& expected) {
                      // The withholding rate is not expected to move with the year, because the
                      // file sets its own 10,75.
                      saveProcessPeriod(f, held, 2024, 2);
                      expected.processYear = 2024;
                      expected.processMonth = 2;
                  },
                  {{"Fecha Proceso Contabilidad", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveParameters, ASaveCreatesTheFileOfACompanyWithoutOne) {
    CompanyFolder company;
    CompanyParameters held;
    leeempresa(company.path(), held, kToday);
    saveBanks(company.path(), held, {{"BCH", "BANCO DE CHILE"}});
    // Only the saved section is written. The defaults the load put in held stay out of the file,
    // so they remain defaults at the next load.
    EXPECT_EQ(company.iniText(), "[Tabla de Bancos]\nBCH=BANCO DE CHILE\n");
}

TEST(SaveParameters, TheBankGridIsSavedUpToTheFirstIncompleteRow) {
    CompanyFolder company;
    company.writeIni("[Tabla de Bancos]\nOLD=BANCO VIEJO\nBCH=BANCO ANTIGUO\n[Mio]\nA=1\n");
    CompanyParameters held;
    // BES has no description, so the list ends before it and SAN, though complete, is not saved.
    // OLD is not in the grid and goes from the file, while the section after the banks stays as it
    // was.
    saveBanks(
        company.path(), held,
        {{"BCH", "BANCO DE CHILE"}, {"BCI", "BANCO CREDITO"}, {"BES", ""}, {"SAN", "SANTANDER"}});

    EXPECT_EQ(company.iniText(),
              "[Tabla de Bancos]\nBCH=BANCO DE CHILE\nBCI=BANCO CREDITO\n[Mio]\nA=1\n");
    EXPECT_EQ(held.banks.codes(), (Lines{"BCH", "BCI"}));
    EXPECT_EQ(held.banks.descriptionOf("BCH"), "BANCO DE CHILE");
}

TEST(SaveParameters, AnIncompleteFirstRowLeavesTheCompanyWithTheFallbackBank) {
    CompanyFolder company;
    company.writeIni("[Tabla de Bancos]\nBCH=BANCO DE CHILE\n");
    CompanyParameters held;
    // A row without a code is as incomplete as one without a description. Being the first, it
    // leaves nothing to save, and BCI after it is not looked at.
    saveBanks(company.path(), held, {{"", "BANCO ESTADO"}, {"BCI", "BANCO CREDITO"}});
    EXPECT_TRUE(company.ini().keyNames("Tabla de Bancos").empty());
    // The same fallback keeps the held list usable although the file now has no bank.
    EXPECT_EQ(held.banks, BankList::fallback());
}

TEST(SaveParameters, BankCodesThatCannotBeKeptAreRefusedBeforeWriting) {
    struct Case {
        std::vector<Bank> rows;
        const char* message;
    };
    // Codes are compared without regard to case, and the message names the second of the pair. A
    // code becomes a key of the file, where "=" would split it and a leading "[" would look like a
    // section.
    for (const auto& c : {Case{{{"BCH", "A"}, {"bch", "B"}}, "Código de Banco repetido : bch"},
                          Case{{{"BCH", "A"}, {"B=C", "B"}}, "Código de Banco no válido : B=C"},
                          Case{{{"[X", "A"}}, "Código de Banco no válido : [X"}}) {
        CompanyFolder company;
        company.writeIni("[Tabla de Bancos]\nBES=BANCO ESTADO\n");
        CompanyParameters held;
        const auto heldBefore = held;
        try {
            saveBanks(company.path(), held, c.rows);
            // Reached only if the save raised nothing; without it an accepted code could go
            // unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const common::UserError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        // The old bank must still be there: the codes are checked before the section is cleared.
        EXPECT_EQ(company.iniText(), "[Tabla de Bancos]\nBES=BANCO ESTADO\n");
        EXPECT_EQ(held, heldBefore);
    }
}

TEST(SaveParameters, TheNumberingModeWritesAtMostOneSequence) {
    struct Case {
        VoucherNumbering mode;
        const char* unique;
        const char* monthly;
    };
    for (const auto& c : {Case{VoucherNumbering::PerTypeAndYear, "0", "0"},
                          Case{VoucherNumbering::UniqueForYear, "1", "0"},
                          Case{VoucherNumbering::MonthlyPerType, "0", "1"}}) {
        CompanyFolder company;
        // Both keys start ticked, so each mode has to write its zeros; a save that only set its
        // own key would leave two sequences on.
        company.writeIni("[COMPROBANTES CONTABLES]\nCORRELATIVO UNICO=1\nCORRELATIVO MENSUAL=1\n");
        CompanyParameters held;
        VoucherSettings edited;
        edited.numbering = c.mode;
        saveVoucherSettings(company.path(), held, edited);
        const auto ini = company.ini();
        EXPECT_EQ(ini.value("COMPROBANTES CONTABLES", "CORRELATIVO UNICO"), c.unique);
        EXPECT_EQ(ini.value("COMPROBANTES CONTABLES", "CORRELATIVO MENSUAL"), c.monthly);

        CompanyParameters reloaded;
        leeempresa(company.path(), reloaded, kToday);
        // Since a file with both ticks loads as unique, a leftover tick would show here for the
        // monthly mode.
        EXPECT_EQ(reloaded.vouchers.numbering, c.mode);
    }
}

TEST(SaveParameters, RatesAreKeptAsTypedWithEitherSeparator) {
    CompanyFolder company;
    CompanyParameters held;
    saveVoucherSettings(company.path(), held,
                        {"19.5", "10,75", false, VoucherNumbering::PerTypeAndYear, true});
    // The separator is not normalised: the file keeps the point in one rate and the comma in the
    // other, and only the held numbers are converted.
    EXPECT_EQ(company.ini().value("VALORES", "Valor del I.V.A."), "19.5");
    EXPECT_EQ(company.ini().value("VALORES", "Retencion de Honorarios"), "10,75");
    EXPECT_DOUBLE_EQ(held.vatRate, 19.5);
    EXPECT_DOUBLE_EQ(held.withholdingRate, 10.75);
}

TEST(SaveParameters, ARateThatIsNoNumberIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&, CompanyParameters&)> save;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"VAT",
         [](const fs::path& f, CompanyParameters& held) {
             auto edited = held.vouchers;
             edited.vatRateText = "19%";
             // A valid change goes along with the bad rate, so a save that wrote part of the group
             // before checking would alter the file.
             edited.libraryBackup = false;
             saveVoucherSettings(f, held, edited);
         },
         "Error en Valor del IVA"},
        {"Withholding",
         [](const fs::path& f, CompanyParameters& held) {
             auto edited = held.vouchers;
             // An empty rate is refused too; it does not mean "use the legal rate".
             edited.withholdingRateText = "";
             saveVoucherSettings(f, held, edited);
         },
         "Error en Ret. Hopnorarios "},
        {"ILA",
         [](const fs::path& f, CompanyParameters& held) {
             auto edited = held.documents;
             edited.ilaRateText = "veinte";
             edited.documentTypes = {"FACTURA"};
             saveDocumentSettings(f, held, edited);
         },
         "Error en Valor del ILA"},
        {"Factor",
         [](const fs::path& f, CompanyParameters& held) {
             auto factors = held.factors;
             // Index 2 is the third month, hence Marzo in the message. Two commas make the text
             // unreadable as a number.
             factors[2] = "1,0,2";
             saveFactors(f, held, factors);
         },
         "Error en Factor de Marzo"},
    };
    for (const auto& c : cases) {
        CompanyFolder company;
        company.writeIni(kFullFile);
        CompanyParameters held;
        leeempresa(company.path(), held, kToday);
        const auto heldBefore = held;
        try {
            c.save(company.path(), held);
            ADD_FAILURE() << c.name << " accepted";
        } catch (const common::UserError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
        // Compares the whole text, so even a rewrite with the same values but other line ends or
        // order would fail.
        EXPECT_EQ(company.iniText(), kFullFile) << c.name;
        // The held parameters must change only after the check has passed, or memory and file
        // would disagree after a refusal.
        EXPECT_EQ(held, heldBefore) << c.name;
    }
}

TEST(SaveParameters, OwnerNameGoesToTheInstallationFileTrimmed) {
    // Serves here only as a temporary folder for the installation's data, so its empresa.Ini
    // should never come into being.
    CompanyFolder dataRoot;
    std::ofstream(dataRoot.path() / "parametros.Ini")
        << "[Propietario]\nNombre=Antiguo\n[X]\nY=1\n";
    common::ProgramState state(kToday);
    state.dataRoot = dataRoot.path();

    // One call has three results to agree on: the returned name, the one in the state and the one
    // in the file, all trimmed at the ends with the inner blanks kept.
    EXPECT_EQ(saveOwnerName(state, "  Estudio Contable Pérez "), "Estudio Contable Pérez");
    EXPECT_EQ(state.ownerName, "Estudio Contable Pérez");
    const auto ini = common::IniFile::load(dataRoot.path() / "parametros.Ini");
    EXPECT_EQ(ini.value("Propietario", "Nombre"), "Estudio Contable Pérez");
    // The other section of the file has to survive the change of name.
    EXPECT_EQ(ini.value("X", "Y"), "1");
    EXPECT_FALSE(fs::exists(dataRoot.iniFile())); // no company file is touched
}

} // namespace
} // namespace tesela::store
