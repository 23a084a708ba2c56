/*
 * Checks the typed settings kept in parametros.Ini: the installation values, the network folder,
 * the owner and the printer section. The ParametrosIni tests work on a real file in a temporary
 * data root, which also supplies the default for the companies folder and the base for relative
 * paths. The printer tests pass settings through IniFile text in memory. Missing keys give
 * defaults, and writes must leave foreign lines alone.
 */
#include "common/config/parametros_ini.h"
#include "common/config/printer_settings_ini.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tesela::common {
namespace {

using test_support::TempFolder;
namespace fs = std::filesystem;

TEST(ParametrosIni, AMissingFileGivesEveryDefault) {
    TempFolder root;
    ParametrosIni parametros(root.path());
    EXPECT_EQ(parametros.file(), root / "parametros.Ini");

    const auto settings = parametros.readInstallation();
    EXPECT_EQ(settings.companiesRoot, root.path());
    EXPECT_EQ(settings.sharedUsers, 1);
    EXPECT_TRUE(settings.usersShared());
    EXPECT_EQ(settings.help, 0);
    EXPECT_FALSE(settings.helpButtonShown());
    EXPECT_EQ(settings.stock, "NULO");
    EXPECT_FALSE(settings.stockFilesHandled());
    EXPECT_EQ(settings.ownerName, "");
    // With no key in the file the argument itself comes back, here a folder other than the data
    // root.
    EXPECT_EQ(parametros.readNetworkDirectory(root / "empresas"), root / "empresas");
    EXPECT_EQ(parametros.readPrinterSettings(), PrinterSettings{});
    EXPECT_FALSE(fs::exists(parametros.file())); // reading writes nothing
}

TEST(ParametrosIni, ReadsEveryInstallationKey) {
    TempFolder root;
    // The unnamed stream is closed at the end of the statement, so the text is on disk before
    // ParametrosIni reads it.
    std::ofstream(root / "parametros.Ini") << "[Direcciones Contabilidad]\n"
                                              "Empresas=/srv/conta/\n"
                                              "Archivo Controlador de Red=red\n"
                                              "[VARIABLES GLOBALES]\n"
                                              "EMP-USUARIOS=0\n"
                                              "AYUDA=2\n"
                                              "EXISTENCIAS=SI\n"
                                              "[Propietario]\n"
                                              "Nombre=Estudio Contable Pérez\n";
    ParametrosIni parametros(root.path());
    const auto settings = parametros.readInstallation();
    // The slash at the end of the value is dropped, as fs::path would otherwise compare unequal.
    EXPECT_EQ(settings.companiesRoot, fs::path("/srv/conta"));
    EXPECT_FALSE(settings.usersShared());
    // AYUDA is 2 here, so the button does not depend on the value being exactly 1; the default 0
    // hides it.
    EXPECT_TRUE(settings.helpButtonShown());
    EXPECT_TRUE(settings.stockFilesHandled());
    EXPECT_EQ(settings.ownerName, "Estudio Contable Pérez");
    // A relative folder is taken from the data root.
    EXPECT_EQ(parametros.readNetworkDirectory(settings.companiesRoot), root / "red");
}

TEST(ParametrosIni, AnEmptyCompaniesRootCountsAsMissing) {
    TempFolder root;
    std::ofstream(root / "parametros.Ini") << "[DIRECCIONES CONTABILIDAD]\nEMPRESAS=\n";
    EXPECT_EQ(ParametrosIni(root.path()).readInstallation().companiesRoot, root.path());
}

TEST(ParametrosIni, WritesKeepTheRestOfTheFile) {
    TempFolder root;
    const std::string original = "; instalación de la oficina\n"
                                 "[VARIABLES GLOBALES]\n"
                                 "AYUDA=1\n"
                                 "OTRA=algo\n";
    std::ofstream(root / "parametros.Ini") << original;
    ParametrosIni parametros(root.path());
    // Each write reaches the disk by itself, with no separate save, and the second must keep what
    // the first one added.
    parametros.writeNetworkDirectory(root / "red");
    parametros.writeOwnerName("Ana Núñez");

    const auto ini = IniFile::load(parametros.file());
    EXPECT_EQ(ini.readString("VARIABLES GLOBALES", "OTRA", ""), "algo");
    EXPECT_EQ(ini.readInteger("VARIABLES GLOBALES", "AYUDA", 0), 1);
    EXPECT_EQ(ini.readString("DIRECCIONES CONTABILIDAD", "ARCHIVO CONTROLADOR DE RED", ""),
              (root / "red").string());
    EXPECT_EQ(parametros.readInstallation().ownerName, "Ana Núñez");
    // Neither written section exists in the original, so both are added after it and the old text
    // stays as an unbroken start.
    EXPECT_TRUE(ini.toText().starts_with(original));
}

TEST(PrinterSettingsIni, TheWholeSectionRoundTrips) {
    PrinterSettings s;
    s.printerIndex = 2;
    s.pageWidth = 780;
    s.pageHeight = 1100;
    s.lineHeight = 16;
    s.fontSize = 8;
    s.fontName = "Courier New";
    s.topMargin = 20;
    s.leftMargin = 25;
    s.rightMargin = 30;
    s.logoLeft = true;
    s.logoHeight = 40;
    s.logoWidth = 120;
    s.logoTop = 5;
    s.voucherNameColumn = "140";
    s.voucherCostColumn = "190";
    s.voucherAmountColumn = "400";
    s.chequeAmount = "450";
    s.chequeDate = "500";
    s.chequePayee = "540";
    s.chequeAmountWords = "570";
    s.printTime = false;

    IniFile ini;
    savePrinterSettings(ini, s);
    // Comparing whole structs after a pass through text also catches a field that is saved but not
    // loaded, as long as its value here differs from the default.
    EXPECT_EQ(loadPrinterSettings(IniFile::fromText(ini.toText())), s);
    EXPECT_EQ(ini.readString("IMPRESORA", "Logo justificacion", ""), "1");
    EXPECT_EQ(ini.readString("IMPRESORA", "Imprime Hora", ""), "0");
    // One key for each of the 21 fields set above. The printer's key counts because an index was
    // chosen; without one it is left out. A new setting changes this number.
    EXPECT_EQ(ini.keyNames("Impresora").size(), 21u);
}

TEST(PrinterSettingsIni, ReadsTheFileOfTheOldProgram) {
    // Written by the Windows program: booleans as "True"/"False" or numbers.
    const auto ini = IniFile::fromText("[Impresora]\r\n"
                                       "Impresora por defecto=1\r\n"
                                       "Ancho Pagina Pixel=820\r\n"
                                       "Logo justificacion=True\r\n"
                                       "Imprime Hora=0\r\n"
                                       "Font Tipo=Times New Roman\r\n");
    const auto s = loadPrinterSettings(ini);
    EXPECT_EQ(s.printerIndex, 1);
    EXPECT_EQ(s.pageWidth, 820);
    // The text has no page height, so 1010 is the default, as is the 568 checked below.
    EXPECT_EQ(s.pageHeight, 1010);
    EXPECT_TRUE(s.logoLeft);
    EXPECT_FALSE(s.printTime);
    EXPECT_EQ(s.fontName, "Times New Roman");
    EXPECT_EQ(s.chequeAmountWords, "568");
}

TEST(PrinterSettingsIni, NoChosenPrinterLeavesTheKeyOutAndAnUninstalledOneIsIgnored) {
    IniFile ini;
    savePrinterSettings(ini, PrinterSettings{});
    EXPECT_FALSE(ini.valueExists("Impresora", "Impresora por defecto"));

    PrinterSettings s;
    s.printerIndex = 3;
    // The arguments after the settings are the number of installed printers and the fallback
    // index. Indexes start at 0, so 3 is valid among four printers, but among three the last is 2
    // and the fallback 1 is used.
    EXPECT_EQ(effectivePrinterIndex(s, 4, 0), 3);
    EXPECT_EQ(effectivePrinterIndex(s, 3, 1), 1); // the printer was removed since
    // With no printer chosen the fallback is taken, whatever the number installed.
    EXPECT_EQ(effectivePrinterIndex(PrinterSettings{}, 4, 2), 2);
}

} // namespace
} // namespace tesela::common
