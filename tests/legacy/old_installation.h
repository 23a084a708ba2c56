#pragma once
// An old installation written with pxlib for the tests: parametros.Ini naming a companies root
// of the old machine (not here, so the data root holds the companies), the register with two
// companies, the shared users with clear passwords, and each company with its tables of two
// years (2023 with one unbalanced voucher and a glosa longer than its field), an unknown table
// and its empresa.Ini in windows-1252.

#include "common/config/ini_file.h"
#include "tests/legacy/paradox_writer.h"
#include "tests/support/temp_folder.h"

extern "C" {
#include <paradox.h>
}

#include <filesystem>

namespace tesela::legacy::testing {

namespace fs = std::filesystem;

inline db::Value text(const char* value) {
    return std::string(value);
}
inline db::Value whole(std::int64_t value) {
    return value;
}

inline const std::vector<PxColumn> kLineColumns = {
    {"Fecha", pxfDate},    {"Folio", pxfNumber},     {"Tipo", pxfAlpha, 1},
    {"Linea", pxfNumber},  {"Cuenta", pxfAlpha, 25}, {"Glosa", pxfAlpha, 40},
    {"Debe", pxfCurrency}, {"Haber", pxfCurrency},   {"Revisado", pxfLogical}};

inline std::vector<db::Value> line(const char* date, double folio, double number,
                                   const char* account, const char* glosa, double debe,
                                   double haber) {
    return {text(date),  folio, text("T"), number,  text(account),
            text(glosa), debe,  haber,     whole(1)};
}

// An old installation: parametros.Ini naming a companies root of the old machine (not here,
// so the data root holds the companies), the register with two companies, the shared users
// with clear passwords, and each company with its tables of two years.
class OldInstallation {
public:
    OldInstallation() {
        common::IniFile parametros;
        parametros.writeString("DIRECCIONES CONTABILIDAD", "EMPRESAS", "C:\\CONTAB\\EMPRESAS");
        parametros.save(root() / "parametros.Ini");
        writeParadoxTable(root() / "Empresas.DB",
                          {{"Rut", pxfAlpha, 20},
                           {"Nombre", pxfAlpha, 150},
                           {"Alias", pxfAlpha, 150},
                           {"FechaIngreso", pxfDate}},
                          {{text("76.123.456-7"),
                            text("Panader\xED"
                                 "a Sur"),
                            text("C:\\CONTAB\\EMPRESAS\\EMP1"), text("2020-03-01")},
                           {text("77.654.321-K"),
                            text("Ferreter\xED"
                                 "a Norte"),
                            text("C:\\CONTAB\\EMPRESAS\\EMP2\\"), text("2021-05-02")}});
        writeParadoxTable(
            root() / "Usuarios.DB",
            {{"Usuario", pxfAlpha, 10},
             {"Nombre", pxfAlpha, 50},
             {"TipoUsuario", pxfAlpha, 20},
             {"Clave", pxfAlpha, 20}},
            {{text("SUPERVISOR"), text("Jefe"), text("SUPERVISOR"), text("mandarina")},
             {text("PEDRO"),
              text("Pedro P\xE9"
                   "rez"),
              text("DIGITADOR"),
              text("\xF1"
                   "and\xFA")}});
        writeCompany("EMP1", 100);
        writeCompany("EMP2", 200);
    }

    fs::path root() const { return folder_.path(); }
    fs::path company(const char* name) const { return root() / name; }

    void writeCompany(const char* name, double folio) {
        fs::create_directory(company(name));
        // 2023: a balanced voucher and an unbalanced one; a glosa longer than its field.
        writeParadoxTable(company(name) / "comd2023.DB", kLineColumns,
                          {line("2023-03-01", folio, 1, "1.01.001", "Venta", 1000, 0),
                           line("2023-03-01", folio, 2, "4.01.001",
                                "Venta de pan amasado del mes de marzo", 0, 1000),
                           line("2023-04-02", folio + 1, 1, "1.01.001", "Ajuste", 500, 0),
                           line("2023-04-02", folio + 1, 2, "2.01.001", "Ajuste", 0, 450)});
        writeParadoxTable(company(name) / "comc2023.DB",
                          {{"Fecha", pxfDate},
                           {"Folio", pxfNumber},
                           {"Tipo", pxfAlpha, 1},
                           {"Glosa", pxfAlpha, 100}},
                          {{text("2023-03-01"), folio, text("T"), text("Venta")},
                           {text("2023-04-02"), folio + 1, text("T"), text("Ajuste")}});
        writeParadoxTable(company(name) / "comd2024.DB", kLineColumns,
                          {line("2024-01-05", folio, 1, "1.01.001", "Caja", 10, 0),
                           line("2024-01-05", folio, 2, "2.01.001", "Caja", 0, 10)});
        writeParadoxTable(company(name) / "Bodega.DB", {{"Codigo", pxfAlpha, 5}}, {{text("A1")}});
        // The old program wrote its INI files in windows-1252.
        test_support::writeFile(company(name) / "empresa.Ini", "[EMPRESA]\r\nGiro=Panader\xED"
                                                               "a\r\n");
    }

private:
    test_support::TempFolder folder_;
};

} // namespace tesela::legacy::testing
