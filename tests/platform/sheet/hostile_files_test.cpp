// Damaged and hostile files end in a SheetError with a clear message, never in a crash or in
// memory running away.

#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

namespace tesela::sheet {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::worksheet;
using testing::writeFile;
using testing::writeXlsx;
using testing::writeZip;
using testing::xlsxPartMap;
using testing::XlsxParts;

// The message of the SheetError that reading throws, or "" when reading succeeds.
std::string readError(const std::filesystem::path& file, const SheetLimits& limits = {}) {
    // Only SheetError is caught, so another exception type escapes and fails the test. That makes
    // a comparison with "" a check that the file was read without complaint.
    try {
        readSheet(file, "", limits);
    } catch (const SheetError& e) {
        return e.what();
    }
    return "";
}

// xlsxPartMap stores this single sheet as xl/worksheets/sheet1.xml, the part name that several
// tests below erase or replace.
XlsxParts oneSheet(const std::string& sheetData) {
    return {{{"Hoja1", worksheet(sheetData)}}};
}

// GoogleTest builds a new fixture object for each test, so the files of one test are not seen by
// the next.
class HostileFilesTest : public ::testing::Test {
protected:
    TempFolder folder;
};

// Three different refusals: a path that does not exist, a path that is a folder, and a file that
// exists but has an extension the reader does not take.
TEST_F(HostileFilesTest, MissingOrUnknownFilesAreNamed) {
    EXPECT_EQ(readError(folder.file("no.xlsx")),
              "No se encontró el archivo " + folder.file("no.xlsx").string());
    EXPECT_NE(readError(folder.path()).find("es una carpeta"), std::string::npos);
    writeFile(folder.file("nota.doc"), "hola");
    EXPECT_NE(readError(folder.file("nota.doc")).find("no es una planilla"), std::string::npos);
}

// A ZIP file ends with its directory and a closing record of at least 22 bytes, so losing just the
// last 10 bytes already breaks it. The bytes are read once before the loop because each round
// overwrites the file.
TEST_F(HostileFilesTest, TruncatedWorkbookIsDamaged) {
    const auto file = folder.file("cortado.xlsx");
    writeXlsx(file, oneSheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"));
    const std::string bytes = readFile(file);
    for (std::size_t keep : {bytes.size() / 2, bytes.size() - 10, std::size_t{30}}) {
        writeFile(file, bytes.substr(0, keep));
        EXPECT_NE(readError(file).find("está dañada"), std::string::npos) << keep;
    }
}

// The limit is on unpacked size: 4 MiB of one repeated byte packs to under 64 KiB, so a check on
// the file size alone would let it through.
TEST_F(HostileFilesTest, PartsOverTheBudgetStopTheRead) {
    const auto file = folder.file("bomba.xlsx");
    auto parts = xlsxPartMap(oneSheet(""));
    // The ordinary sheet is taken out first because the big part is added under the same name, and
    // libzip refuses a second entry with a name already in the archive.
    parts.erase("xl/worksheets/sheet1.xml");
    writeZip(file, parts, {{"xl/worksheets/sheet1.xml", 4u * 1024 * 1024}});
    ASSERT_LT(std::filesystem::file_size(file), 64u * 1024); // it packs small
    const SheetLimits limits{1024 * 1024, 100, 1000};
    EXPECT_EQ(readError(file, limits), "La planilla " + file.string() +
                                           " es demasiado grande para leerla (más de 1 MB "
                                           "sin comprimir)");
}

// The headers claim 100 bytes for a part that unpacks to 4 MiB, so adding up the declared sizes
// would not reach the 1 MiB budget. The read has to be stopped by the bytes that really come out.
TEST_F(HostileFilesTest, PartThatLiesAboutItsSizeStillStopsAtTheBudget) {
    const auto file = folder.file("mentira.xlsx");
    auto parts = xlsxPartMap(oneSheet(""));
    parts.erase("xl/worksheets/sheet1.xml");
    const std::uint32_t real = 4u * 1024 * 1024;
    writeZip(file, parts, {{"xl/worksheets/sheet1.xml", real}});
    // Claim 100 bytes in the local and the central header of the big part.
    std::string bytes = readFile(file);
    // Finds each header with the given signature and rewrites its size field if that holds the
    // real size, returning how many were changed. The size check skips the headers of the other
    // parts and chance matches of the signature in packed data.
    auto patch = [&](const std::string& signature, std::size_t sizeOffset) {
        int patched = 0;
        for (std::size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 1)) {
            std::uint32_t size = 0;
            // ZIP numbers are little-endian, so the value is built from the last byte down: 00 00
            // 40 00 gives 0x400000, which is 4 MiB. The cast keeps bytes above 0x7F from being
            // extended as negative numbers.
            for (int i = 3; i >= 0; --i)
                size = (size << 8) | static_cast<unsigned char>(bytes[at + sizeOffset + i]);
            if (size != real)
                continue;
            // The low byte becomes 100 and the other three 0, so the field reads 100 and the file
            // keeps its length and offsets.
            bytes[at + sizeOffset] = 100;
            bytes[at + sizeOffset + 1] = bytes[at + sizeOffset + 2] = bytes[at + sizeOffset + 3] =
                0;
            ++patched;
        }
        return patched;
    };
    // The uncompressed size lies at byte 22 of a local header and at byte 24 of a central one.
    // Exactly one match each proves that the forgery took hold; otherwise the test would pass
    // without testing anything.
    ASSERT_EQ(patch("PK\x03\x04", 22), 1);
    ASSERT_EQ(patch(std::string("PK\x01\x02", 4), 24), 1);
    writeFile(file, bytes);
    const SheetLimits limits{1024 * 1024, 100, 1000};
    EXPECT_EQ(readError(file, limits), "La planilla " + file.string() +
                                           " es demasiado grande para leerla (más de 1 MB "
                                           "sin comprimir)");
}

// The 50 extra parts plus the 4 of a minimal package make 54, over the limit of 20. No
// relationship points at them, so they count merely by being in the archive; under the default
// limits the same file reads well.
TEST_F(HostileFilesTest, TooManyPartsIsRefused) {
    const auto file = folder.file("partes.xlsx");
    auto parts = xlsxPartMap(oneSheet(""));
    for (int i = 0; i < 50; ++i)
        parts["relleno/" + std::to_string(i)] = "x";
    writeZip(file, parts);
    EXPECT_NE(readError(file, SheetLimits{1u << 20, 20, 1000}).find("está dañada"),
              std::string::npos);
    EXPECT_EQ(readError(file), "");
}

// Two cells in opposite corners span 1048576 by 16384, over 17 thousand million positions. A dense
// grid would exhaust memory; the sheet keeps 2 stored cells.
TEST_F(HostileFilesTest, FarCellsCostOnlyThemselvesAndCellsOffTheGridAreRefused) {
    const auto file = folder.file("lejos.xlsx");
    writeXlsx(file, oneSheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>
<row r="1048576"><c r="XFD1048576"><v>2</v></c></row>)"));
    const SheetData data = readSheet(file, "");
    EXPECT_EQ(data.rowCount(), 1048576);
    EXPECT_EQ(data.columnCount(), 16384);
    EXPECT_EQ(data.storedCells().size(), 2u);
    EXPECT_EQ(data.cell(1048575, 16383), SheetCell(2.0));

    struct Case {
        const char* rows;
        const char* message;
    };
    // A cell without a reference goes in the column after the previous one, so the one following
    // XFD lands on column 16385 and is refused like a written reference off the grid. The text
    // index 7 fails because this workbook has no shared strings, and "12abc" because a number has
    // to be valid to its last character.
    const Case cases[] = {
        {R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)",
         "La planilla está dañada: referencia de celda inválida \"XFE1\""},
        {R"(<row r="1"><c r="A1048577"><v>1</v></c></row>)",
         "La planilla está dañada: referencia de celda inválida \"A1048577\""},
        {R"(<row r="99999999999"><c><v>1</v></c></row>)",
         "La planilla está dañada: número de fila inválido \"99999999999\""},
        {R"(<row r="1"><c r="XFD1"><v>1</v></c><c><v>2</v></c></row>)",
         "La planilla está dañada: la celda de la fila 1, columna 16385 queda fuera de la hoja"},
        {R"(<row r="1"><c r="A1" t="s"><v>7</v></c></row>)",
         "La planilla está dañada: la celda A1 apunta a un texto que no existe"},
        {R"(<row r="1"><c r="B1"><v>12abc</v></c></row>)",
         "La planilla está dañada: la celda B1 tiene un número inválido \"12abc\""},
    };
    for (const auto& c : cases) {
        writeXlsx(file, oneSheet(c.rows));
        EXPECT_EQ(readError(file), c.message) << c.rows;
    }
}

// The limit is inclusive: three cells are refused with a limit of 2 and read with a limit of 3.
TEST_F(HostileFilesTest, CellsOverTheLimitAreRefused) {
    const auto file = folder.file("muchas.xlsx");
    writeXlsx(file, oneSheet(R"(<row r="1"><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>)"));
    EXPECT_EQ(readError(file, SheetLimits{1u << 20, 100, 2}),
              "La hoja tiene demasiadas celdas para leerla (más de 2)");
    EXPECT_EQ(readError(file, SheetLimits{1u << 20, 100, 3}), "");
}

TEST_F(HostileFilesTest, OneLongSharedTextRepeatedEverywhereIsRefused) {
    // Each cell holds its own copy of a shared text: a small file could ask for gigabytes.
    std::string cells;
    // All 60 cells point at shared text 0, which has 1000 letters. Copied out they need 60000
    // bytes, over the budget of 50000, although the XML itself stays far below it.
    for (int i = 1; i <= 60; ++i)
        cells += "<c r=\"A" + std::to_string(i) + "\" t=\"s\"><v>0</v></c>";
    XlsxParts parts({{"Hoja1", worksheet("<row>" + cells + "</row>")}},
                    "<sst><si><t>" + std::string(1000, 'x') + "</t></si></sst>");
    const auto file = folder.file("repetido.xlsx");
    writeXlsx(file, parts);
    EXPECT_NE(readError(file, SheetLimits{50000, 100, 1000}).find("demasiado texto"),
              std::string::npos);
    EXPECT_EQ(readError(file), "");
}

// The first sheet never closes its cell element. In the second, full expansion of c would give 10
// * 10 * 10 = 1000 letters; the cell must hold the literal "&c;" instead, so the reference is kept
// as text and the read still succeeds.
TEST_F(HostileFilesTest, MalformedXmlAndEntityTricksAreHarmless) {
    const auto file = folder.file("xml.xlsx");
    writeXlsx(file, oneSheet(R"(<row r="1"><c r="A1"><v>1</v></row>)"));
    EXPECT_NE(readError(file).find("no es XML válido"), std::string::npos);

    // Entities declared in a DOCTYPE are never expanded ("billion laughs").
    XlsxParts parts{{{"Hoja1", R"(<?xml version="1.0"?>
<!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>&c;</t></is></c></row></sheetData></worksheet>)"}}};
    writeXlsx(file, parts);
    EXPECT_EQ(readSheet(file, "").cell(0, 0), SheetCell(std::string("&c;")));
}

// Two levels of absence: first no workbook part at all, then a workbook that lists Hoja1 and a
// relationship whose target is not in the package. The second message names the sheet, which is
// what a user can recognise.
TEST_F(HostileFilesTest, WorkbookWithoutItsPartsIsDamaged) {
    const auto file = folder.file("vacio.xlsx");
    writeZip(file, {{"otra.txt", "x"}});
    EXPECT_EQ(readError(file), "La planilla está dañada: no tiene libro (xl/workbook.xml)");

    auto parts = xlsxPartMap(oneSheet(""));
    parts.erase("xl/worksheets/sheet1.xml");
    writeZip(file, parts);
    EXPECT_EQ(readError(file), "La planilla está dañada: falta la hoja \"Hoja1\"");
}

// The file starts with the signature of a compound file and goes on with filler. The text after
// the colon is left out of the check; only the prefix with the path is fixed.
TEST_F(HostileFilesTest, BinaryWorkbookThatFreeXlRejects) {
    const auto file = folder.file("roto.xls");
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes += std::string(600, '\x07');
    writeFile(file, bytes);
    EXPECT_NE(readError(file).find("No se pudo leer la planilla " + file.string() + ": "),
              std::string::npos);
    // And a real one cut short.
    const std::string real = readFile(std::filesystem::path(TESELA_SHEET_FIXTURES) / "muestra.xls");
    writeFile(file, real.substr(0, real.size() / 2));
    EXPECT_NE(readError(file).find("No se pudo leer la planilla"), std::string::npos);
}

TEST_F(HostileFilesTest, BinaryWorkbookDeclaringHugeSheetsIsRefusedBeforeFreeXl) {
    // Each sheet of the sample claims 65536 rows by 256 columns in its DIMENSIONS record.
    std::string bytes = readFile(std::filesystem::path(TESELA_SHEET_FIXTURES) / "muestra.xls");
    // The explicit lengths here and below are needed because the literals contain zero bytes, and
    // a string built from the bare pointer would end at the first one.
    const std::string dimensions("\x00\x02\x0e\x00", 4);
    int patched = 0;
    for (auto at = bytes.find(dimensions); at != std::string::npos;
         at = bytes.find(dimensions, at + 1), ++patched) {
        // Counted from the start of the record, byte 8 holds the row bound and byte 14 the column
        // bound, both little-endian. 65536 * 256 is 16777216 cells, over the limit of 5000000. The
        // replacements keep the length, so nothing else in the file moves.
        bytes.replace(at + 8, 4, std::string("\x00\x00\x01\x00", 4));
        bytes.replace(at + 14, 2, std::string("\x00\x01", 2));
    }
    // The sample has two sheets, so two records must have been changed.
    ASSERT_EQ(patched, 2);
    const auto file = folder.file("enorme.xls");
    writeFile(file, bytes);
    EXPECT_EQ(readError(file), "La planilla " + file.string() +
                                   " es demasiado grande para leerla (más de 5000000 celdas)");
}

// Reaching the comparison at all shows that the fault did not take the test process down with it.
TEST_F(HostileFilesTest, BinaryWorkbookThatCrashesFreeXlEndsInAnError) {
    // danado.xls: the sample with a few bytes changed at random, on which FreeXL itself faults.
    const auto file = std::filesystem::path(TESELA_SHEET_FIXTURES) / "danado.xls";
    EXPECT_EQ(readError(file),
              "No se pudo leer la planilla " + file.string() + ": el archivo está dañado");
}

} // namespace
} // namespace tesela::sheet
