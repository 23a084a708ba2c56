/*
 * Chooses a reader by the file's content and returns what it finds as sheet names or cells. Both
 * entry points ask sheetFileKind first. The workbook kinds are then opened by path through their
 * own classes, while Excel 2.1 and CSV files are loaded into memory by wholeFile, which enforces
 * the byte limit itself. The file is therefore opened again after its first bytes have been looked
 * at.
 */
#include "platform/sheet/spreadsheet_reader.h"

#include "platform/sheet/biff2_stream.h"
#include "platform/sheet/csv_sheet.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/xls_workbook.h"
#include "platform/sheet/xlsx_workbook.h"
#include "platform/text/ascii_case.h"

#include <fstream>

namespace tesela::sheet {

namespace fs = std::filesystem;

namespace {

// A file shorter than count gives fewer bytes and an empty one gives "", so callers must compare
// prefixes and not index into the result.
std::string firstBytes(const fs::path& file, std::size_t count) {
    // With an error code these checks do not throw filesystem_error, so callers see SheetError
    // instead.
    std::error_code ec;
    if (!fs::exists(file, ec))
        throw SheetError("No se encontró el archivo " + file.string());
    // Asked before opening, because on Linux a stream can open on a directory and fail only when
    // it is read.
    if (fs::is_directory(file, ec))
        throw SheetError("No se pudo leer el archivo " + file.string() + ": es una carpeta");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SheetError("No se pudo leer el archivo " + file.string());
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string wholeFile(const fs::path& file, const SheetLimits& limits) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec)
        throw SheetError("No se pudo leer el archivo " + file.string());
    // Tested before the buffer below is allocated, so an oversized file costs no memory.
    if (size > limits.maxBytes)
        throw SheetError("La planilla " + file.string() +
                         " es demasiado grande para leerla (más de " +
                         std::to_string(limits.maxBytes / (1024 * 1024)) + " MB)");
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // Also catches a failed open, which sets no end-of-file flag. Reaching the end early is
    // accepted, as when the file shrank after its size was taken; the resize then keeps the bytes
    // that were read.
    if (!in && !in.eof())
        throw SheetError("No se pudo leer el archivo " + file.string());
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string lowerExtension(const fs::path& file) {
    return text::toAsciiLower(file.extension().string());
}

} // namespace

SheetFileKind sheetFileKind(const fs::path& file) {
    const std::string head = firstBytes(file, 8);
    // The second signature begins a zip without entries, which goes to the xlsx reader instead of
    // being refused here as an unknown kind.
    if (head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06"))
        return SheetFileKind::Xlsx;
    if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return SheetFileKind::Xls;
    if (looksLikeBiff2(head))
        return SheetFileKind::Biff2;
    // Plain text has no signature, so the extension decides only after the content tests: a
    // workbook renamed to .csv is still read as a workbook, and "DATOS.CSV" counts as CSV.
    const std::string ext = lowerExtension(file);
    if (ext == ".csv" || ext == ".txt")
        return SheetFileKind::Csv;
    throw SheetError("El archivo " + file.string() +
                     " no es una planilla que se pueda leer (xlsx, xls o csv)");
}

std::vector<std::string> sheetNames(const fs::path& file, const SheetLimits& limits) {
    switch (sheetFileKind(file)) {
    case SheetFileKind::Xlsx:
        return XlsxWorkbook(file, limits).sheetNames();
    case SheetFileKind::Xls:
        return XlsWorkbook(file, limits).sheetNames();
    case SheetFileKind::Biff2:
    case SheetFileKind::Csv:
        break;
    }
    // Only the last extension goes: "ventas.norte.csv" gives "ventas.norte".
    return {file.stem().string()};
}

SheetData readSheet(const fs::path& file, std::string_view sheetName, const SheetLimits& limits) {
    switch (sheetFileKind(file)) {
    case SheetFileKind::Xlsx:
        return XlsxWorkbook(file, limits).readSheet(sheetName);
    case SheetFileKind::Xls:
        return XlsWorkbook(file, limits).readSheet(sheetName);
    case SheetFileKind::Biff2:
        return readBiff2Sheet(wholeFile(file, limits), limits);
    case SheetFileKind::Csv:
        break;
    }
    return readCsvSheet(wholeFile(file, limits), limits);
}

} // namespace tesela::sheet
