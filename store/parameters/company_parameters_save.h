#pragma once
// Saving the company parameters, one group at a time, exactly as each save button of the
// Parameters window does. Each function checks first (UserError with the window's message,
// and then nothing is written), writes only the keys of its group into the company's
// empresa.Ini (everything else in the file, known or not, stays as it was; a missing file or
// section is created), and then makes the saved values the ones held in `held`. The file is
// loaded, changed and saved atomically at once; a failed save throws common::FileAccessError and
// leaves both the file and `held` unchanged.

#include "store/parameters/company_parameters.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::store {

// "Tipos de Documentos": `TIPOS DE DOCUMENTOS` (the non-blank lines joined by ","),
// `ILA VENTAS`, `Valor del I.L.A.` as typed. A rate that is not a number is refused with
// "Error en Valor del ILA".
void saveDocumentSettings(const std::filesystem::path& companyFolder, CompanyParameters& held,
                          const DocumentSettings& edited);

// The fourteen special accounts and `CENTRALIZA A BANCO`. Also used by the document windows
// to remember an account the user has just chosen there.
void escribeempresa(const std::filesystem::path& companyFolder, CompanyParameters& held,
                    const SpecialAccounts& edited);

// "Titulos totales Estado de resultados": one key `TOTAL 3`, `TOTAL 4`, ... per line and
// `TOTALES NIVEL 2` ("1"/"0"). Keys of lines no longer in the list are removed, so a removed
// title does not come back on the next load; the held titles are the ones that load will show
// (a list shorter than three lines shows the key names of the missing ones).
void saveClassTotalTitles(const std::filesystem::path& companyFolder, CompanyParameters& held,
                          const ClassTotalTitles& edited);

// "Tipos de Boletas de Ventas": the section is written anew, one key per non-blank line (a
// repeated type once). A type that cannot be a key name is refused with
// "Tipo de Boleta no válido : " + type.
void saveReceiptTypes(const std::filesystem::path& companyFolder, CompanyParameters& held,
                      const std::vector<std::string>& edited);

// "Tabla de Bancos": the entries of the section are erased, then one key (code = description) is
// written per grid row from the first down to the first row whose code or description is empty. A
// code given twice (codes ignore case, like every key) is refused with "Código de Banco repetido :
// "
// + code, and one that cannot be a key name with "Código de Banco no válido : " + code. With no
// row saved the company falls back to the bank "BANCO".
void saveBanks(const std::filesystem::path& companyFolder, CompanyParameters& held,
               const std::vector<Bank>& gridRows);

// "&Formato Cuenta Contable": checks the structure (see checkAccountStructure), builds the
// mask and writes `Niveles`, `Nivel 1` ... `Nivel 5` as typed and `Formato Cuenta`. The mask
// of `edited` is ignored: the held mask is the one built.
void saveAccountStructure(const std::filesystem::path& companyFolder, CompanyParameters& held,
                          const AccountStructure& edited);

// "Parametros": `Valor del I.V.A.` and `Retencion de Honorarios` as typed, `comprobantes x
// fecha` and the three `COMPROBANTES CONTABLES` keys (the numbering mode writes at most one of
// `CORRELATIVO UNICO` and `CORRELATIVO MENSUAL` as "1"). A rate that is not a number is refused
// with "Error en Valor del IVA" or "Error en Ret. Hopnorarios ".
void saveVoucherSettings(const std::filesystem::path& companyFolder, CompanyParameters& held,
                         const VoucherSettings& edited);

// "Factores": the twelve month keys as typed. A factor that is given but is not a number is
// refused with "Error en Factor de " + month name.
void saveFactors(const std::filesystem::path& companyFolder, CompanyParameters& held,
                 const MonthlyFactors& edited);

// "Estados de Resultados": section `BALANCES`, the level, the two lines and one key
// `TOTAL ER100`, `TOTAL ER101`, ... per title (keys of removed titles are removed); the held
// titles are the ones that load will show (the default titles fill a list shorter than three).
void saveIncomeStatementSettings(const std::filesystem::path& companyFolder,
                                 CompanyParameters& held, const IncomeStatementSettings& edited);

// Settings other windows keep in the same file.

// `CUENTA ILA`, remembered by the sales-receipt import.
void saveIlaAccount(const std::filesystem::path& companyFolder, CompanyParameters& held,
                    const std::string& account);
// `COLOR LINEAS EERR`: the colours given (a missing one is left as the file has it).
void saveIncomeStatementColours(const std::filesystem::path& companyFolder, CompanyParameters& held,
                                const IncomeStatementColours& colours);
// Section `Cheques`, every key.
void saveChequeLayout(const std::filesystem::path& companyFolder, CompanyParameters& held,
                      const ChequeLayout& layout);
// `Año Proceso` and `Mes Proceso`, written by the month change and the backup.
void saveProcessPeriod(const std::filesystem::path& companyFolder, CompanyParameters& held,
                       int year, int month);

} // namespace tesela::store
