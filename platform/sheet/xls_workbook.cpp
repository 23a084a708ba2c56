#include "platform/sheet/xls_workbook.h"

#include "platform/sheet/compound_file.h"
#include "platform/sheet/freexl_book.h"
#include "platform/sheet/isolated_run.h"
#include "platform/sheet/sheet_error.h"

#include <cstdint>
#include <fstream>

namespace tesela::sheet {

namespace {

enum class Scan { Fits, TooBig, Protected };

// FreeXL sets aside a cell for every position of every sheet's declared dimensions as it opens
// the file, so a tiny file that declares 65536 x 256 cells on many sheets would take gigabytes.
// The workbook's records are walked first and the declared positions added up.
Scan scanDeclaredCells(std::string_view workbook, std::uint64_t maxCells) {
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(workbook[at]) |
                                          (static_cast<unsigned char>(workbook[at + 1]) << 8));
    };
    std::uint64_t declared = 0;
    for (std::size_t at = 0; at + 4 <= workbook.size();) {
        const std::uint32_t type = u16(at);
        const std::uint32_t length = u16(at + 2);
        const std::size_t data = at + 4;
        at = data + length;
        if (at > workbook.size())
            break;
        if (type == 0x002F) // FILEPASS: what follows is encrypted
            return Scan::Protected;
        if (type != 0x0200)
            continue;
        std::uint64_t rows = 0, columns = 0;
        if (length >= 14) { // BIFF8: 32-bit rows
            rows = u16(data + 4) | (std::uint64_t{u16(data + 6)} << 16);
            columns = u16(data + 10);
        } else if (length >= 10) { // BIFF5
            rows = u16(data + 2);
            columns = u16(data + 6);
        }
        declared += rows * columns;
        if (declared > maxCells)
            return Scan::TooBig;
    }
    return Scan::Fits;
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reading a sheet of the largest size the limits allow takes a few seconds; a child still busy
// after this long is stuck on a damaged file.
constexpr std::chrono::seconds kReadingTime{300};

} // namespace

XlsWorkbook::XlsWorkbook(const std::filesystem::path& file, const SheetLimits& limits)
    : file_(file), limits_(limits) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        throw SheetError("No se encontró el archivo " + file.string());
    if (size > limits.maxBytes)
        throw SheetError("La planilla " + file.string() +
                         " es demasiado grande para leerla (más de " +
                         std::to_string(limits.maxBytes / (1024 * 1024)) + " MB)");
    const auto workbook = compoundFileStream(fileBytes(file), {"Workbook", "Book"});
    if (!workbook)
        throw SheetError("No se pudo leer la planilla " + file.string() +
                         ": el archivo está dañado o no es un libro Excel");
    switch (scanDeclaredCells(*workbook, limits.maxCells)) {
    case Scan::TooBig:
        throw SheetError("La planilla " + file.string() +
                         " es demasiado grande para leerla (más de " +
                         std::to_string(limits.maxCells) + " celdas)");
    case Scan::Protected:
        throw SheetError("No se pudo leer la planilla " + file.string() +
                         ": está protegida con clave");
    case Scan::Fits:
        break;
    }
    names_ = ask(std::nullopt).names;
}

SheetData XlsWorkbook::readSheet(std::string_view name) const {
    auto reply = ask(std::string(name));
    if (!reply.sheet)
        throw SheetError("No se pudo leer la planilla " + file_.string());
    return std::move(*reply.sheet);
}

WorkbookReply XlsWorkbook::ask(std::optional<std::string> sheet) const {
    const auto work = [&]() -> std::string {
        try {
            FreeXlBook book(file_, limits_);
            WorkbookReply reply{book.sheetNames(), std::nullopt};
            if (sheet)
                reply.sheet = book.readSheet(*sheet);
            return encodeReply(reply);
        } catch (const SheetError& e) {
            return encodeError(e.what());
        } catch (...) {
            return encodeError("No se pudo leer la planilla " + file_.string() +
                               ": no hay memoria suficiente");
        }
    };
    // Texts are bounded by the byte limit and cells by the cell limit; a little over both.
    const std::size_t maxReply = limits_.maxBytes + limits_.maxCells * 32 + (1u << 20);
    const IsolatedResult result = runIsolated(work, maxReply, kReadingTime);
    if (result.output)
        return decodeReply(*result.output, limits_);
    switch (result.failure) {
    case IsolatedFailure::TooMuchOutput:
        throw SheetError("La planilla " + file_.string() + " es demasiado grande para leerla");
    case IsolatedFailure::TimedOut:
        throw SheetError("No se pudo leer la planilla " + file_.string() +
                         ": la lectura no terminó");
    case IsolatedFailure::CannotStart:
        throw SheetError("No se pudo leer la planilla " + file_.string() +
                         ": no se pudo iniciar la lectura");
    case IsolatedFailure::Died:
        break;
    }
    throw SheetError("No se pudo leer la planilla " + file_.string() + ": el archivo está dañado");
}

} // namespace tesela::sheet
