/*
 * Streams cells into a temporary rows file and, in finish(), builds the workbook around them and
 * renames it over the destination. The rows are kept apart because the sheet's XML wants the
 * column widths before the rows, and the widths are known only after the last cell. So finish()
 * writes the sheet part from the widths and the rows file, zips it with the fixed parts, and
 * replaces the destination last. Cells must arrive in row order, and finish() must be called once
 * after them; without it the destructor just removes the temporary files.
 */
#include "common/export/xlsx_writer.h"

#include "common/config/file_access_error.h"
#include "common/export/export_error.h"
#include "common/export/export_messages.h"
#include "common/export/xlsx_text.h"
#include "platform/sheet/cell_reference.h"
#include "platform/sheet/serial_date.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <system_error>
#include <zip.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tesela::common {

namespace fs = std::filesystem;

namespace {

using Operation = FileAccessError::Operation;

// The cell formats of the styles part, by index.
enum Style : int {
    // Each value is the position of an xf entry in the cellXfs list of kStylesPart: 2 picks the
    // third xf, the one with numFmtId 165. Both lists must keep the same order, and so must the
    // literal 4 that text() writes for titles.
    General = 0,
    Pesos = 1,
    Day = 2,
    DayAndTime = 3,
    Title = 4,
};

// Excel reserves the first two fills, none and gray125, so both are listed although the xf entries
// all use fill 0. The count attributes are kept by hand and must follow any entry added. Own
// number formats start at id 164, as lower ids belong to built-in ones.
constexpr std::string_view kStylesPart =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="#,##0"/>)"
    R"(<numFmt numFmtId="165" formatCode="dd/mm/yyyy"/>)"
    R"(<numFmt numFmtId="166" formatCode="dd/mm/yyyy hh:mm:ss"/></numFmts>)"
    R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font>)"
    R"(<font><b/><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="5"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="166" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(</styleSheet>)";

// The part names here must match the entry names that writeWorkbook() adds, or Excel reports the
// file as damaged.
constexpr std::string_view kContentTypesPart =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

constexpr std::string_view kPackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// rId1 is the id the workbook's sheet element refers to, so it must stay on the worksheet. Targets
// are relative to the xl folder.
constexpr std::string_view kWorkbookRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Gives a hidden name such as ".ventas.xlsx.rows-4711". The callers put it in the destination's
// own folder; a random number keeps exports of the same file apart.
std::string temporarySibling(const fs::path& destination, std::string_view purpose) {
    static std::mt19937_64 random{std::random_device{}()};
    return "." + destination.filename().string() + "." + std::string(purpose) + "-" +
           std::to_string(random() % 100000000);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A missing file is no error here, and failures are swallowed, so the destructor can call this at
// any stage.
void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

// Gives the shortest text that reads back as the same double, with "." as separator whatever the
// locale: 0.1 gives "0.1". A large round value may come in exponent form, which a cell value
// accepts.
std::string numberText(double value) {
    char digits[32];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    return error == std::errc{} ? std::string(digits, end) : std::string("0");
}

// How many characters "#.##0" shows for the value.
std::size_t shownPesosCharacters(double value) {
    // For 1234567 there are 7 digits and (7 - 1) / 3 = 2 separators, so 9 characters; the negative
    // value takes 10.
    const std::size_t length = numberText(std::fabs(std::round(value))).size();
    return length + (length - 1) / 3 + (value < 0 ? 1 : 0);
}

// Excel's column width unit is about one digit of the default font; a little room is added so
// that the text does not touch the border, and very long texts do not make a column endless.
double columnWidth(std::size_t characters) {
    // 10 characters give 13, an empty column gets the minimum of 8, and from 71 characters on the
    // cap of 80 applies.
    return std::clamp(static_cast<double>(characters) * 1.1 + 2.0, 8.0, 80.0);
}

void syncToDisk(const fs::path& file) {
#ifndef _WIN32
    // A read-only descriptor is enough for fsync and also works for a folder, which finish()
    // relies on. Failure to open or sync is ignored: this makes the file more durable but does not
    // decide whether the export succeeded.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)file;
#endif
}

// Owns a libzip archive being written. Adding an entry only registers its source; libzip reads,
// compresses and writes in close(), so buffers and files must last until then. Destroying the
// object without a successful close() discards the archive.
class ZipPackage {
public:
    explicit ZipPackage(const fs::path& file) : file_(file) {
        int error = 0;
        zip_ = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (zip_ == nullptr) {
            zip_error_t details;
            zip_error_init_with_code(&details, error);
            // The reason is copied before zip_error_fini releases the text it comes from. The
            // destructor does not run when the constructor throws, but there is no archive handle
            // to free either.
            const std::string reason = zip_error_strerror(&details);
            zip_error_fini(&details);
            throw FileAccessError(Operation::Write, file_, reason);
        }
    }
    ~ZipPackage() {
        if (zip_ != nullptr)
            zip_discard(zip_);
    }
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // The bytes must stay alive until close().
    void addBytes(const char* name, std::string_view bytes) {
        // The last argument, 0, leaves the bytes with the caller; libzip will not free them.
        add(name, zip_source_buffer(zip_, bytes.data(), bytes.size(), 0));
    }
    void addFile(const char* name, const fs::path& file) {
        // Start 0 and length -1 take the whole file.
        add(name, zip_source_file(zip_, file.string().c_str(), 0, -1));
    }
    void close() {
        // A successful zip_close frees the handle, so it is cleared to keep the destructor from
        // discarding it. After a failure the handle stays valid, which lets fail() read its error
        // and the destructor release it.
        if (zip_close(zip_) != 0)
            fail();
        zip_ = nullptr;
    }

private:
    void add(const char* name, zip_source_t* source) {
        if (source == nullptr)
            fail();
        const zip_int64_t index =
            zip_file_add(zip_, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        // The archive takes over the source only when the add succeeds; after a failure it is
        // still ours to free.
        if (index < 0) {
            zip_source_free(source);
            fail();
        }
        // The sheet's XML repeats itself so much that the fastest deflate level already
        // shrinks it about tenfold; the default level costs several times the time for little.
        zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    [[noreturn]] void fail() const {
        throw FileAccessError(Operation::Write, file_, zip_strerror(zip_));
    }

    fs::path file_;
    zip_t* zip_ = nullptr;
};

} // namespace

XlsxWriter::XlsxWriter(const fs::path& destination, std::string_view sheetName)
    : destination_(destination), sheetName_(xlsxSheetName(sheetName)) {
    // All three files sit beside the destination, so the final rename normally stays within one
    // file system and needs no copy.
    const fs::path folder = folderOf(destination);
    rowsFile_ = folder / temporarySibling(destination, "rows");
    sheetFile_ = folder / temporarySibling(destination, "sheet");
    workbookFile_ = folder / temporarySibling(destination, "tmp");
    rows_.open(rowsFile_, std::ios::binary | std::ios::trunc);
    if (!rows_)
        throw FileAccessError(Operation::Write, destination_, std::strerror(errno));
}

XlsxWriter::~XlsxWriter() {
    // Closed first, since Windows refuses to delete an open file. After a complete finish() the
    // three names are gone and the removals do nothing.
    if (rows_.is_open())
        rows_.close();
    removeQuietly(rowsFile_);
    removeQuietly(sheetFile_);
    removeQuietly(workbookFile_);
}

// Opens the row if needed and begins the cell in cell_; the caller adds the content and the
// closing tag, then streams it to rows_. Rows and columns count from 0 here but from 1 in the
// sheet, so row 0, column 0 becomes "A1". A row is opened by its first written cell, so a row of
// blanks leaves no trace. Returning to an earlier row would write a second element for it.
void XlsxWriter::startCell(int row, int column, std::string_view attributes) {
    if (column >= kMaxXlsxColumns)
        throw ExportError(ExportError::Kind::CannotCreate,
                          std::string(kCannotCreatePrefix) + destination_.string());
    if (row != openRow_) {
        if (openRow_ >= 0)
            rows_ << "</row>";
        rows_ << "<row r=\"" << row + 1 << "\">";
        openRow_ = row;
    }
    cell_ = "<c r=\"";
    cell_ += sheet::columnLetters(column);
    cell_ += std::to_string(row + 1);
    cell_ += '"';
    cell_ += attributes;
    cell_ += '>';
}

void XlsxWriter::widen(int column, std::size_t characters) {
    const auto at = static_cast<std::size_t>(column);
    if (widths_.size() <= at)
        widths_.resize(at + 1, 0);
    widths_[at] = std::max(widths_[at], characters);
}

void XlsxWriter::text(int row, int column, std::string_view value) {
    if (value.empty())
        return blank(row, column);
    // Inline strings keep each text within its own cell, so no shared string table has to be
    // collected while streaming.
    startCell(row, column, row == 0 ? R"( s="4" t="inlineStr")" : R"( t="inlineStr")");
    // Without the preserve attribute leading and trailing blanks could be lost on reading.
    cell_ += R"(<is><t xml:space="preserve">)";
    // The width comes from the characters kept after the cut, not from the escaped bytes: "a&b"
    // counts as 3.
    widen(column, appendXmlText(cell_, value, kMaxXlsxCellCharacters));
    cell_ += "</t></is></c>";
    rows_ << cell_;
}

void XlsxWriter::number(int row, int column, double value, int style) {
    // Infinity and NaN have no form as a cell value, so the cell is left out.
    if (!std::isfinite(value))
        return blank(row, column);
    startCell(row, column, style == General ? "" : " s=\"" + std::to_string(style) + "\"");
    const std::string digits = numberText(value);
    cell_ += "<v>";
    cell_ += digits;
    cell_ += "</v></c>";
    rows_ << cell_;
    // Pesos are measured with their separators, since the format shows more characters than the
    // stored digits.
    widen(column, style == Pesos ? shownPesosCharacters(value) : digits.size());
}

void XlsxWriter::count(int row, int column, double value) {
    number(row, column, value, General);
}

void XlsxWriter::amount(int row, int column, double value) {
    // 1500 gets the thousands format, while 12.5 stays General because the pesos format would show
    // it rounded.
    number(row, column, value, value == std::trunc(value) ? Pesos : General);
}

void XlsxWriter::wholeAmount(int row, int column, double value) {
    amount(row, column, value);
}

// Goes as a day serial with a date format when it can; otherwise as the shown text, so a cell that
// is no date keeps what the grid displayed.
void XlsxWriter::date(int row, int column, const std::optional<sheet::SheetDate>& value,
                      std::string_view shown) {
    // Spreadsheets count days from 1900; an earlier date would show as a negative number.
    if (!value || value->year < 1900 || value->year > 9999)
        return text(row, column, shown);
    const bool withTime = value->hasTime();
    number(row, column, sheet::serialFromDate(*value, sheet::DateSystem::From1900),
           withTime ? DayAndTime : Day);
    // number() has only counted the serial's own digits, five for a present-day date, while the
    // formats show 10 or 19 characters; widen() keeps the larger.
    widen(column, withTime ? 19 : 10);
}

void XlsxWriter::blank(int, int) {
    // An empty cell is simply not written.
}

// The order of elements is fixed by the format: views, default row height, columns, then rows. The
// pane freezes the first row, so the titles stay in sight while scrolling.
void XlsxWriter::writeSheetPart(const fs::path& part) const {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        << "\n"
        << R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        << R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        << R"(<sheetViews><sheetView workbookViewId="0">)"
        << R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"
        << R"(<selection pane="bottomLeft" activeCell="A2" sqref="A2"/>)"
        << R"(</sheetView></sheetViews><sheetFormatPr defaultRowHeight="15"/>)";
    if (!widths_.empty()) {
        out << "<cols>";
        // A column that never got a cell but lies left of one that did has 0 characters here and
        // receives the minimum width. 12 characters give 15.2.
        for (std::size_t c = 0; c < widths_.size(); ++c)
            out << "<col min=\"" << c + 1 << "\" max=\"" << c + 1 << "\" width=\""
                << numberText(std::round(columnWidth(widths_[c]) * 10) / 10)
                << "\" customWidth=\"1\"/>";
        out << "</cols>";
    }
    out << "<sheetData>";
    {
        std::ifstream rows(rowsFile_, std::ios::binary);
        if (!rows)
            throw FileAccessError(Operation::Write, destination_, std::strerror(errno));
        // Inserting an empty stream buffer sets the failbit on `out`, which would make the check
        // below report an export without cells as failed.
        if (rows.peek() != std::ifstream::traits_type::eof())
            out << rows.rdbuf();
    }
    out << "</sheetData></worksheet>";
    // Closing flushes the buffer, so a write failure such as a full disk shows up in the test that
    // follows.
    out.close();
    if (!out)
        throw FileAccessError(Operation::Write, destination_, std::strerror(errno));
}

void XlsxWriter::writeWorkbook(const fs::path& sheetPart) const {
    std::string workbook =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        "\n"
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<sheets><sheet name=")";
    // The name sits inside a quoted attribute, so its quotes and ampersands must be escaped.
    appendXmlText(workbook, sheetName_);
    workbook += R"(" sheetId="1" r:id="rId1"/></sheets></workbook>)";

    // Declared after `workbook`, whose bytes it only points at until close(), so that string also
    // outlives the package if an exception is thrown.
    ZipPackage package(workbookFile_);
    package.addBytes("[Content_Types].xml", kContentTypesPart);
    package.addBytes("_rels/.rels", kPackageRelationships);
    package.addBytes("xl/workbook.xml", workbook);
    package.addBytes("xl/_rels/workbook.xml.rels", kWorkbookRelationships);
    package.addBytes("xl/styles.xml", kStylesPart);
    package.addFile("xl/worksheets/sheet1.xml", sheetPart);
    package.close();
}

void XlsxWriter::finish() {
    if (openRow_ >= 0)
        rows_ << "</row>";
    openRow_ = -1;
    // The rows must be flushed and closed before writeSheetPart() reads them back through a second
    // stream.
    rows_.close();
    if (!rows_)
        throw FileAccessError(Operation::Write, destination_, std::strerror(errno));
    writeSheetPart(sheetFile_);
    writeWorkbook(sheetFile_);
    // The zip already holds the sheet once writeWorkbook() returns, so neither intermediate file
    // is needed any more.
    removeQuietly(sheetFile_);
    removeQuietly(rowsFile_);

    // A link is followed, so the file it points at is replaced; an existing file keeps its
    // permissions.
    fs::path target = destination_;
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    const fs::file_status existing = fs::status(target, ec);
    if (!ec && fs::exists(existing))
        fs::permissions(workbookFile_, existing.permissions(), ec);
    // The content is flushed before the rename, so that after a crash the final name does not
    // point at data that never reached the disk.
    syncToDisk(workbookFile_);
    // Resets `ec`, so a failure to copy the permissions does not fail the export; only the rename
    // decides.
    fs::rename(workbookFile_, target, ec);
    if (ec)
        throw FileAccessError(Operation::Write, destination_, ec.message());
    // The rename is a change to the folder, so the folder is synced too.
    syncToDisk(folderOf(target));
}

} // namespace tesela::common
