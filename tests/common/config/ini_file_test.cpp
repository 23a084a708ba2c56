/*
 * Checks that INI text can be read, changed and written back without losing what the change did
 * not touch. Most tests work in memory, from fromText or an empty IniFile to toText, and often
 * parse the result again to see what a later run would read. The last two go through real files,
 * where the encoding and a missing or unreadable path matter. Lookups ignore case, accented
 * letters included, while the text keeps the spelling it already had.
 */
#include "common/config/file_access_error.h"
#include "common/config/ini_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace tesela::common {
namespace {

using test_support::TempFolder;

using test_support::readFile;
using test_support::writeFile;

// A file as a person or another program version leaves it: comments, blank lines, keys the
// program does not know, blanks around names and values, a section written twice.
const std::string kHandWritten = "; parametros de la instalación\n"
                                 "[DIRECCIONES CONTABILIDAD]\n"
                                 "EMPRESAS = /datos/empresas \n"
                                 "# comentario en la sección\n"
                                 "CLAVE DESCONOCIDA=valor\n"
                                 "\n"
                                 "[Configuración Año]\n"
                                 "Año Proceso=2024\n"
                                 "Línea sin signo igual\n"
                                 "Nombre=\"  con blancos  \"\n"
                                 "\n"
                                 "[Impresora]\n"
                                 "Font Tipo=Arial\n"
                                 "[configuración año]\n"
                                 "Año Proceso=1999\n";

TEST(IniFile, LooksUpSectionsAndKeysWithoutCaseAccentsIncluded) {
    auto ini = IniFile::fromText(kHandWritten);
    // The unquoted value loses the blank at its end; the quoted one read below keeps its blanks
    // and loses its quotes.
    EXPECT_EQ(ini.readString("direcciones contabilidad", "empresas", ""), "/datos/empresas");
    // The section appears twice with different years. The first copy wins, so the result is 2024
    // and not 1999.
    EXPECT_EQ(ini.readInteger("CONFIGURACIÓN AÑO", "AÑO PROCESO", 0), 2024);
    EXPECT_EQ(ini.readString("Configuración Año", "nombre", ""), "  con blancos  ");
    EXPECT_TRUE(ini.sectionExists("IMPRESORA"));
    EXPECT_FALSE(ini.valueExists("Impresora", "Font Size"));
    EXPECT_EQ(ini.readString("Impresora", "Font Size", "9"), "9");
    // Comments and lines without "=" are not keys.
    EXPECT_EQ(ini.keyNames("DIRECCIONES CONTABILIDAD"),
              (std::vector<std::string>{"EMPRESAS", "CLAVE DESCONOCIDA"}));
    EXPECT_EQ(ini.keyNames("Configuración Año"),
              (std::vector<std::string>{"Año Proceso", "Nombre"}));
}

TEST(IniFile, KeepsEverythingItDoesNotChangeInPlace) {
    auto ini = IniFile::fromText(kHandWritten);
    // Unchanged lines come out byte for byte, even the blanks around the "=" of EMPRESAS.
    EXPECT_EQ(ini.toText(), kHandWritten);

    // A new key goes after the last key of its section, ahead of the blank line that separates the
    // next one.
    ini.writeString("DIRECCIONES CONTABILIDAD", "ARCHIVO CONTROLADOR DE RED", "/datos/red");
    // A changed line is rewritten without the blanks around "=", but with the file's spelling of
    // the key: EMPRESAS, not the empresas asked for.
    ini.writeString("direcciones contabilidad", "empresas", "/otra");
    // Just the first copy of the section changes; the 1999 in the second stays.
    ini.writeInteger("CONFIGURACIÓN AÑO", "año proceso", 2025);
    // A new section is added at the end, after a blank line of its own.
    ini.writeString("Nueva Sección", "Clave Nueva", "x");
    EXPECT_EQ(ini.toText(), "; parametros de la instalación\n"
                            "[DIRECCIONES CONTABILIDAD]\n"
                            "EMPRESAS=/otra\n"
                            "# comentario en la sección\n"
                            "CLAVE DESCONOCIDA=valor\n"
                            "ARCHIVO CONTROLADOR DE RED=/datos/red\n"
                            "\n"
                            "[Configuración Año]\n"
                            "Año Proceso=2025\n"
                            "Línea sin signo igual\n"
                            "Nombre=\"  con blancos  \"\n"
                            "\n"
                            "[Impresora]\n"
                            "Font Tipo=Arial\n"
                            "[configuración año]\n"
                            "Año Proceso=1999\n"
                            "\n"
                            "[Nueva Sección]\n"
                            "Clave Nueva=x\n");
}

TEST(IniFile, ValuesComeBackExactlyAsWritten) {
    // Reading strips outer blanks and a pair of quotes, so values that have these themselves are
    // the hard cases: writing must protect them.
    const std::string values[] = {
        "",      "Compañía Ñandú S.A.", "  blancos  ", "\"entre comillas\"", "'simples'",
        "a=b=c", "; no es comentario",  "\"sólo una"};
    IniFile ini;
    for (std::size_t i = 0; i < std::size(values); ++i)
        ini.writeString("Valores", "Clave " + std::to_string(i), values[i]);
    auto reread = IniFile::fromText(ini.toText());
    // The default "?" tells a lost key from the empty value, which must come back as "".
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(reread.readString("Valores", "Clave " + std::to_string(i), "?"), values[i]);
}

TEST(IniFile, AValueCannotAddLinesOfItsOwn) {
    IniFile ini;
    ini.writeString("Propietario", "Nombre", "Juan\r\n[VARIABLES GLOBALES]\nAYUDA=1");
    auto reread = IniFile::fromText(ini.toText());
    EXPECT_FALSE(reread.sectionExists("VARIABLES GLOBALES"));
    // Each CR and each LF turns into one blank: two after Juan for the CR LF, one before AYUDA for
    // the lone LF.
    EXPECT_EQ(reread.readString("Propietario", "Nombre", ""), "Juan  [VARIABLES GLOBALES] AYUDA=1");
    // Names are refused rather than altered: a "]" would end the section header early and a "="
    // would end the key early.
    EXPECT_THROW(ini.writeString("Sec]ción", "k", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("Sección", "k=v", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("Sección", "", "v"), std::invalid_argument);
}

// Found by fuzzing: an LF file whose last line ended in two CRs kept a CR in the value, and
// saving then loading changed it. CR LF, LF and a lone CR each end a line, however mixed.
TEST(IniFile, EveryLineEndEndsALineAndASaveReadsBackTheSame) {
    // In the first text the first CR ends the line of B and the second ends an empty line. Neither
    // may become part of the value "2".
    const std::string texts[] = {
        "[S]\nA=1\nB=2\r\r",       "[S]\r\nA=1\r\nB=2\r\n", "[S]\rA=1\rB=2\r",
        "[S]\nA=1\r\r\nB=2\r\r\r", "[S]\r\nA=1\nB=2",       "[S]\n\rA=1\r\n\rB=2\n\r",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        const auto ini = IniFile::fromText(text);
        EXPECT_EQ(ini.sectionValues("S"),
                  (std::vector<std::pair<std::string, std::string>>{{"A", "1"}, {"B", "2"}}));
        const std::string saved = ini.toText();
        std::size_t crs = 0, crlfs = 0;
        for (std::size_t i = 0; i < saved.size(); ++i) {
            crs += saved[i] == '\r';
            // At the last character compare sees one character instead of two, so a CR at the very
            // end counts as a CR but not as a CR LF, and the totals differ.
            crlfs += saved.compare(i, 2, "\r\n") == 0;
        }
        EXPECT_EQ(crs, crlfs) << "a CR is saved only as part of a line end";
        // The first save may change line ends; a second load and save must change nothing more.
        EXPECT_EQ(IniFile::fromText(saved).toText(), saved);
    }
}

TEST(IniFile, ReadsIntegersAndBooleansTheWayTheOldProgramDid) {
    struct Case {
        std::string text;
        int integer;  // with default -7
        bool boolean; // with default true
    };
    const Case cases[] = {
        {"0", 0, false},           {"1", 1, true},     {"-15", -15, true}, {" 42 ", 42, true},
        {"$1F", 31, true},         {"0x10", 16, true}, {"True", -7, true}, {"FALSE", -7, false},
        {"false", -7, false},      {"abc", -7, true},  {"", -7, true},     {"12abc", -7, true},
        {"99999999999", -7, true},
    };
    // No text stands for -7, so that result means the text was not accepted as an integer. "12abc"
    // is refused as a whole instead of giving 12, and "99999999999" does not fit a 32-bit int. For
    // booleans, "-15" is true because it is not zero, while "abc" and the empty text fall back to
    // the default true.
    for (const auto& c : cases) {
        IniFile ini;
        ini.writeString("S", "k", c.text);
        EXPECT_EQ(ini.readInteger("S", "k", -7), c.integer) << c.text;
        EXPECT_EQ(ini.readBool("S", "k", true), c.boolean) << c.text;
    }
    IniFile ini;
    ini.writeBool("S", "si", true);
    ini.writeBool("S", "no", false);
    EXPECT_EQ(ini.toText(), "[S]\nsi=1\nno=0\n");
}

TEST(IniFile, ErasesKeysAndSections) {
    auto ini = IniFile::fromText(kHandWritten);
    ini.eraseKey("Direcciones Contabilidad", "Clave Desconocida");
    ini.eraseSection("CONFIGURACIÓN AÑO"); // both copies
    EXPECT_FALSE(ini.valueExists("DIRECCIONES CONTABILIDAD", "CLAVE DESCONOCIDA"));
    // A second copy left behind would still make the section exist.
    EXPECT_FALSE(ini.sectionExists("Configuración Año"));
    EXPECT_EQ(ini.sectionNames(),
              (std::vector<std::string>{"DIRECCIONES CONTABILIDAD", "Impresora"}));
}

TEST(IniFile, ReadsALegacyWindowsFileAndSavesItAsUtf8) {
    TempFolder folder;
    const auto file = folder / "empresa.Ini";
    // The bytes F1, F3, ED and 80 are ñ, ó, í and € in windows-1252, and as placed here they are
    // not valid UTF-8. The literal is split after \xED and \xF1 because the letters that follow,
    // "a" and "e", are hex digits and would be taken into the escape.
    writeFile(file, "[Fecha Proceso Contabilidad]\r\n"
                    "A\xF1o Proceso=2023\r\n"
                    "Mes Proceso=11\r\n"
                    "[Datos]\r\n"
                    "Raz\xF3n Social=Compa\xF1\xED"
                    "a de Ca\xF1"
                    "eros \x80 Ltda.\r\n");
    auto ini = IniFile::load(file);
    EXPECT_EQ(ini.readInteger("Fecha Proceso Contabilidad", "AÑO PROCESO", 0), 2023);
    EXPECT_EQ(ini.readString("datos", "razón social", ""), "Compañía de Cañeros € Ltda.");

    ini.writeInteger("Fecha Proceso Contabilidad", "Mes Proceso", 12);
    ini.save(file);
    // The save converts the whole file to UTF-8, not just the changed month, and keeps the CR LF
    // line ends.
    EXPECT_EQ(readFile(file), "[Fecha Proceso Contabilidad]\r\n"
                              "Año Proceso=2023\r\n"
                              "Mes Proceso=12\r\n"
                              "[Datos]\r\n"
                              "Razón Social=Compañía de Cañeros € Ltda.\r\n");
    EXPECT_EQ(IniFile::load(file).readString("Datos", "Razón Social", ""),
              "Compañía de Cañeros € Ltda.");
}

TEST(IniFile, MissingFileIsEmptyAndUnreadableFileIsAnError) {
    TempFolder folder;
    EXPECT_TRUE(IniFile::load(folder / "no-existe.Ini").sectionNames().empty());
    // A folder under that name exists but cannot be read as a file, so it must not pass for a
    // missing file, which loads as empty.
    std::filesystem::create_directory(folder / "carpeta.Ini");
    EXPECT_THROW(IniFile::load(folder / "carpeta.Ini"), FileAccessError);
}

} // namespace
} // namespace tesela::common
