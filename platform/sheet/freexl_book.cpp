/*
 * Opens a workbook through FreeXL, lists its sheets and copies the cells of one into a SheetData.
 * The constructor acquires handle_ and fills names_; readSheet() picks an index from those names,
 * makes that sheet active and converts its cells with toCell(). Date and time texts from FreeXL
 * become real values where they parse. Failures to open, select or measure go through fail(),
 * which throws a SheetError with a Spanish reason.
 */
#include "platform/sheet/freexl_book.h"

#include "platform/sheet/serial_date.h"
#include "platform/sheet/sheet_builder.h"
#include "platform/sheet/sheet_choice.h"
#include "platform/sheet/sheet_error.h"

#include <cstdint>
#include <cstdio>
#include <freexl.h>
#include <fstream>

namespace tesela::sheet {

namespace {

std::string reason(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return "no se encontró el archivo";
    case FREEXL_INSUFFICIENT_MEMORY:
        return "no hay memoria suficiente";
    case FREEXL_BIFF_OBFUSCATED:
        return "está protegida con clave";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return "no es un libro Excel 97 o posterior";
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return "usa una codificación de caracteres que no se puede leer";
    default:
        return "el archivo está dañado (código " + std::to_string(code) + ")";
    }
}

// "HH:MM:SS" as the fraction of a day, the way a workbook stores a time of day.
SheetCell timeOfDay(const char* text) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(text, "%d:%d:%d", &h, &m, &s) != 3)
        return std::string(text);
    // 06:30:00 is 23400 seconds, about 0.2708 of a day. Dividing by a double keeps the fraction.
    return (h * 3600 + m * 60 + s) / 86400.0;
}

SheetCell dateCell(const char* text) {
    // Text that is not a valid ISO date is kept as text, so the cell's content is not lost.
    if (auto date = parseIsoDate(text))
        return *date;
    return std::string(text);
}

SheetCell toCell(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        // SheetCell has one number type, double, so integers are widened.
        return static_cast<double>(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return value.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return value.value.text_value ? std::string(value.value.text_value) : std::string{};
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return value.value.text_value ? dateCell(value.value.text_value) : SheetCell{};
    case FREEXL_CELL_TIME:
        return value.value.text_value ? timeOfDay(value.value.text_value) : SheetCell{};
    // Null cells and types not listed become an empty cell, which SheetBuilder drops.
    default:
        return {};
    }
}

} // namespace

FreeXlBook::FreeXlBook(const std::filesystem::path& file, const SheetLimits& limits)
    : file_(file), limits_(limits) {
    const int code = freexl_open(file.string().c_str(), &handle_);
    if (code != FREEXL_OK) {
        // FreeXL releases what it built before it reports a failure.
        handle_ = nullptr;
        fail(code);
    }
    unsigned int count = 0;
    // A constructor that throws gets no destructor call, so the handle must be closed here before
    // fail().
    if (const int rc = freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count); rc != FREEXL_OK) {
        freexl_close(handle_);
        handle_ = nullptr;
        fail(rc);
    }
    // FreeXL takes the index as an unsigned short; past 0xFFFF the cast would wrap and name
    // earlier sheets again.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name);
        // A missing name is stored as an empty one, so that positions in names_ stay equal to
        // FreeXL's sheet indexes, which readSheet() relies on.
        names_.emplace_back(name ? name : "");
    }
}

FreeXlBook::~FreeXlBook() {
    if (handle_)
        freexl_close(handle_);
}

void FreeXlBook::fail(int code) const {
    throw SheetError("No se pudo leer la planilla " + file_.string() + ": " + reason(code));
}

SheetData FreeXlBook::readSheet(std::string_view name) {
    const std::size_t index = chooseSheet(names_, name);
    // The dimension and cell calls work on the active sheet, so the selection must come first.
    // fail() needs no cleanup here, as the destructor closes the handle.
    if (const int rc = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index));
        rc != FREEXL_OK)
        fail(rc);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int rc = freexl_worksheet_dimensions(handle_, &rows, &columns); rc != FREEXL_OK)
        fail(rc);
    SheetBuilder builder(limits_);
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            // A cell that cannot be read is left out, and the rest of the sheet is still read.
            if (freexl_get_cell_value(handle_, row, column, &value) != FREEXL_OK)
                continue;
            builder.add(static_cast<int>(row), column, toCell(value));
        }
    }
    return std::move(builder).finish();
}

} // namespace tesela::sheet
