/*
 * Turns the parts of an .xlsx package into sheet names and typed cells. The constructor opens the
 * archive and loadWorkbook follows the relationships from package to workbook to sheets, noting
 * where the strings and styles are without reading them. readSheet fetches the chosen sheet, has
 * loadCellParts fill the string and date style tables on first use, and then passes each row
 * through readRow and cellValue into a SheetBuilder. Those tables must be filled before any cell
 * is read, because cells refer to them by index.
 */
#include "platform/sheet/xlsx_workbook.h"

#include "platform/sheet/cell_reference.h"
#include "platform/sheet/date_format.h"
#include "platform/sheet/sheet_builder.h"
#include "platform/sheet/sheet_choice.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/worksheet_pieces.h"
#include "platform/sheet/xlsx_relationships.h"
#include "platform/sheet/xlsx_xml.h"
#include "platform/text/trim.h"

#include <charconv>
#include <map>

namespace tesela::sheet {

namespace {

[[noreturn]] void damaged(const std::string& detail) {
    throw SheetError("La planilla está dañada: " + detail);
}

// The whole text must be one number apart from blanks around it: from_chars stops at the first
// character it can't use, so "12abc" is refused by comparing its end with the end of the text.
// from_chars ignores the locale.
std::optional<double> parseNumber(std::string_view text) {
    text = text::trimmed(text, text::kSpacesTabsAndLineEnds);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// As parseNumber, but for whole numbers from 0 up; the callers cast the result to an unsigned
// index, so a negative one must not get through.
std::optional<long long> parseIndex(std::string_view text) {
    text = text::trimmed(text, text::kSpacesTabsAndLineEnds);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// Rows are parsed a few megabytes of XML at a time.
constexpr std::size_t kPieceBytes = 4 * 1024 * 1024;

bool isTrue(std::string_view flag) {
    return flag == "1" || flag == "true";
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const std::filesystem::path& file, const SheetLimits& limits)
    : file_(file), limits_(limits), archive_(file, limits) {
    loadWorkbook();
}

void XlsxWorkbook::loadWorkbook() {
    const auto package = readRelationships(archive_, "");
    const Relationship* office = findByKind(package, "officeDocument");
    // A package that declares no main document is still tried at the usual place.
    workbookPart_ = office ? office->target : "xl/workbook.xml";
    auto bytes = archive_.read(workbookPart_);
    if (!bytes)
        damaged("no tiene libro (" + workbookPart_ + ")");
    XmlPart workbook(std::move(*bytes), workbookPart_);
    const auto relationships = readRelationships(archive_, workbookPart_);

    if (auto properties = firstChild(workbook.root(), "workbookPr"))
        if (isTrue(attribute(properties, "date1904").value()))
            dateSystem_ = DateSystem::From1904;
    // names_ and sheetParts_ grow together, so one index serves both. A sheet whose relationship
    // is not found keeps its name with an empty part; it becomes an error only when readSheet is
    // asked for it, and the other sheets stay readable.
    for (auto sheet : firstChild(workbook.root(), "sheets").children()) {
        if (!isNamed(sheet, "sheet"))
            continue;
        const Relationship* target = findById(relationships, attribute(sheet, "id").value());
        names_.emplace_back(attribute(sheet, "name").value());
        sheetParts_.push_back(target ? target->target : std::string{});
    }
    if (const Relationship* r = findByKind(relationships, "sharedStrings"))
        sharedStringsPart_ = r->target;
    if (const Relationship* r = findByKind(relationships, "styles"))
        stylesPart_ = r->target;
}

void XlsxWorkbook::loadCellParts() {
    if (cellPartsLoaded_)
        return;
    loadSharedStrings();
    loadStyles();
    // Set last, so that a load that throws does not leave the tables marked as complete.
    cellPartsLoaded_ = true;
}

void XlsxWorkbook::loadSharedStrings() {
    if (sharedStringsPart_.empty())
        return;
    auto bytes = archive_.read(sharedStringsPart_);
    if (!bytes)
        return;
    XmlPart xml(std::move(*bytes), sharedStringsPart_);
    // Cells refer to a string by its position among the "si" items, so an empty item must be
    // stored too.
    for (auto item : xml.root().children())
        if (isNamed(item, "si"))
            sharedStrings_.push_back(stringItemText(item));
}

void XlsxWorkbook::loadStyles() {
    if (stylesPart_.empty())
        return;
    auto bytes = archive_.read(stylesPart_);
    if (!bytes)
        return;
    XmlPart xml(std::move(*bytes), stylesPart_);
    // Formats the workbook defines itself, by id. An id that is not listed here goes to
    // isDateFormat with an empty code, to be judged by the id alone.
    std::map<int, std::string> codes;
    for (auto format : firstChild(xml.root(), "numFmts").children())
        if (isNamed(format, "numFmt"))
            codes[attribute(format, "numFmtId").as_int()] = attribute(format, "formatCode").value();
    // One flag is stored for each "xf", date or not, because a cell's "s" attribute is a position
    // in this list.
    for (auto xf : firstChild(xml.root(), "cellXfs").children()) {
        if (!isNamed(xf, "xf"))
            continue;
        const int id = attribute(xf, "numFmtId").as_int();
        const auto code = codes.find(id);
        dateStyles_.push_back(isDateFormat(id, code == codes.end() ? "" : code->second));
    }
}

SheetData XlsxWorkbook::readSheet(std::string_view name) {
    const std::size_t index = chooseSheet(names_, name);
    const std::string& part = sheetParts_[index];
    const std::string& sheetName = names_[index];
    // The archive's budget is charged again each time a sheet is read, whereas the strings and
    // styles are charged once.
    auto bytes = part.empty() ? std::nullopt : archive_.read(part);
    if (!bytes)
        damaged("falta la hoja \"" + sheetName + "\"");
    loadCellParts();
    const WorksheetPieces worksheet(*bytes, part);
    // A tab may also be a chart sheet, whose part has another root element and no rows.
    if (worksheet.rootName() != "worksheet")
        throw SheetError("La hoja \"" + sheetName + "\" no tiene celdas (es un gráfico)");

    SheetBuilder builder(limits_);
    // The last row read, counted from 0. It lives outside the callback so that numbering carries
    // on from one piece to the next; -1 makes a first row without a number row 0.
    int rowIndex = -1;
    worksheet.forEachPiece(kPieceBytes, [&](const pugi::xml_node& rows) {
        for (auto row : rows.children()) {
            if (isNamed(row, "row"))
                readRow(row, rowIndex, builder);
        }
    });
    return std::move(builder).finish();
}

void XlsxWorkbook::readRow(const pugi::xml_node& row, int& rowIndex, SheetBuilder& builder) const {
    if (auto r = attribute(row, "r")) {
        // The range is checked before the cast to int. Row "5" gives index 4, and a following row
        // without "r" gets 5.
        const auto number = parseIndex(r.value());
        if (!number || *number < 1 || *number > kMaxSheetRows)
            damaged("número de fila inválido \"" + std::string(r.value()) + "\"");
        rowIndex = static_cast<int>(*number) - 1;
    } else {
        ++rowIndex;
    }
    int column = -1;
    for (auto cell : row.children()) {
        if (!isNamed(cell, "c"))
            continue;
        // A cell without a reference stands just right of the previous one: after column 2 comes
        // column 3, and the first of a row is column 0. A reference, when present, decides both
        // row and column.
        CellPosition position{rowIndex, column + 1};
        if (auto r = attribute(cell, "r")) {
            auto parsed = parseCellReference(r.value());
            if (!parsed)
                damaged("referencia de celda inválida \"" + std::string(r.value()) + "\"");
            position = *parsed;
        }
        column = position.column;
        const std::string where = columnLetters(position.column) + std::to_string(position.row + 1);
        builder.add(position.row, position.column, cellValue(cell, where));
    }
}

// The "t" attribute decides how the value is read, and a cell with none of the types tested here
// is taken as a number. `where` serves only the error messages.
SheetCell XlsxWorkbook::cellValue(const pugi::xml_node& cell, std::string_view where) const {
    const std::string_view type = attribute(cell, "t").value();
    if (type == "inlineStr")
        return stringItemText(firstChild(cell, "is"));
    const auto valueNode = firstChild(cell, "v");
    // A cell may carry only a style, with no value; it reads as empty.
    if (!valueNode)
        return {};
    const std::string value = ownText(valueNode);
    if (type == "s") {
        const auto index = parseIndex(value);
        // The index must be below the number of loaded strings: with 10 strings, 9 is the last
        // accepted. If the workbook has no strings part, the table is empty and any such cell is
        // an error.
        if (!index || static_cast<std::size_t>(*index) >= sharedStrings_.size())
            damaged("la celda " + std::string(where) + " apunta a un texto que no existe");
        return sharedStrings_[static_cast<std::size_t>(*index)];
    }
    // Text results of formulas and error values such as "#N/A" are both kept as text.
    if (type == "str" || type == "e")
        return decodeControlEscapes(value);
    if (type == "b")
        return text::trimmed(value, text::kSpacesTabsAndLineEnds) == "1";
    if (type == "d") {
        if (auto date = parseIsoDate(text::trimmed(value, text::kSpacesTabsAndLineEnds)))
            return *date;
        return value;
    }
    // Tested before parseNumber, which refuses blank text and would make the cell count as
    // damaged.
    if (text::trimmed(value, text::kSpacesTabsAndLineEnds).empty())
        return {};
    const auto number = parseNumber(value);
    if (!number)
        damaged("la celda " + std::string(where) + " tiene un número inválido \"" + value + "\"");
    const auto style = attribute(cell, "s");
    // A cell without "s" uses format 0. If the index is unreadable or beyond the table, or the
    // serial gives no date, the cell stays a plain number.
    const auto styleIndex = style ? parseIndex(style.value()) : std::optional<long long>(0);
    if (styleIndex && static_cast<std::size_t>(*styleIndex) < dateStyles_.size() &&
        dateStyles_[static_cast<std::size_t>(*styleIndex)])
        if (auto date = dateFromSerial(*number, dateSystem_))
            return *date;
    return *number;
}

} // namespace tesela::sheet
