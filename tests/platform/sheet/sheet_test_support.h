/*
 * Builds .xlsx packages from plain strings and writes them as ZIP files. An XlsxParts value holds
 * the sheets and optional parts; xlsxPartMap turns it into part names and XML, adding the
 * relationships that tie them together, and writeZip packs that map. Tests that need a broken
 * package change the map between those two steps, while the others call writeXlsx, which does
 * both. Very large parts come from a libzip callback, so their content is never held in memory
 * whole. XML is inserted as given, without escaping or checking, which lets a test feed malformed
 * input.
 */
#pragma once
// Hand-made spreadsheet files for the reader tests: .xlsx packages are written part by part with
// libzip, so each test shows exactly the XML it feeds the reader.

#include "tests/support/temp_folder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <zip.h>

namespace tesela::sheet::testing {

using test_support::readFile;
using test_support::TempFolder;
using test_support::writeFile;

// A part of `size` zero bytes, produced as libzip asks for it: the bomb-like entry.
class ZeroPart {
public:
    // The constructor is private, so objects are made here on the heap and handed to libzip, which
    // ends their life through the ZIP_SOURCE_FREE command.
    static zip_source_t* make(zip_t* archive, zip_uint64_t size) {
        return zip_source_function(archive, &ZeroPart::callback, new ZeroPart{size});
    }

private:
    explicit ZeroPart(zip_uint64_t size) : size_(size) { zip_error_init(&error_); }

    // libzip drives the part through this one function, passing the object back as state. A
    // negative result means failure; for a read, the result is the number of bytes delivered.
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        auto* self = static_cast<ZeroPart*>(state);
        switch (command) {
        // Starting again from 0 lets libzip open and read the part more than once.
        case ZIP_SOURCE_OPEN:
            self->done_ = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // done_ never passes size_, so the unsigned subtraction cannot wrap. Once they are
            // equal n is 0, which tells libzip that the data has ended. The filler is spaces, not
            // NUL bytes.
            const zip_uint64_t n = std::min(length, self->size_ - self->done_);
            std::memset(data, ' ', n);
            self->done_ += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        // The valid mask tells libzip which fields are filled in; just the size is known here.
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = self->size_;
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error_, data, length);
        // This is the last command libzip sends for a source, so nothing may use the object after
        // it.
        case ZIP_SOURCE_FREE:
            delete self;
            return 0;
        // The -1 ends the variable argument list; without it the function would read past the
        // arguments.
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
        }
    }

    zip_uint64_t size_;
    zip_uint64_t done_ = 0;
    zip_error_t error_;
};

// Parts by name; `zeroParts` adds parts of that many blank bytes.
inline void writeZip(const std::filesystem::path& file,
                     const std::map<std::string, std::string>& parts,
                     const std::map<std::string, zip_uint64_t>& zeroParts = {}) {
    int error = 0;
    // ZIP_TRUNCATE discards what the file held before, which matters because tests write the same
    // path several times.
    zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT leaves this function, not the test that called it, and requires the function
    // to return void.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : parts) {
        // The final 0 tells libzip not to free the bytes. It does not copy them either, so the map
        // must stay alive until zip_close.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    for (const auto& [name, size] : zeroParts) {
        zip_source_t* source = ZeroPart::make(archive, size);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // Packing and writing happen here, including the calls to ZeroPart's callback. When closing
    // fails the archive stays allocated, so its error text can still be read.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

inline const char* kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

// A workbook with the given sheets (name -> sheet XML), shared strings and styles.
struct XlsxParts {
    using Sheets = std::vector<std::pair<std::string, std::string>>;
    XlsxParts(Sheets sheets, std::string sharedStrings = {}, std::string styles = {},
              std::string workbookProperties = {})
        : sheets(std::move(sheets)), sharedStrings(std::move(sharedStrings)),
          styles(std::move(styles)), workbookProperties(std::move(workbookProperties)) {}

    // A vector, because the order of the sheets gives them their numbers in the package.
    Sheets sheets;
    std::string sharedStrings; // the <sst> element, or empty for none
    std::string styles;        // the <styleSheet> element, or empty for none
    // Raw XML placed in the workbook just before its list of sheets.
    std::string workbookProperties;
};

inline std::map<std::string, std::string> xlsxPartMap(const XlsxParts& parts) {
    std::map<std::string, std::string> files;
    files["_rels/.rels"] = kPackageRels;
    std::string sheets;
    std::string rels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    int n = 0;
    // The counter gives the sheetId, the relationship id and the file name together. They must
    // agree, because a reader goes from the sheet to its relationship and from there to the part:
    // sheet 1 is rId1 and worksheets/sheet1.xml.
    for (const auto& [name, xml] : parts.sheets) {
        ++n;
        const std::string id = "rId" + std::to_string(n);
        sheets += "<sheet name=\"" + name + "\" sheetId=\"" + std::to_string(n) + "\" r:id=\"" +
                  id + "\"/>";
        rels += "<Relationship Id=\"" + id +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                "worksheet\" Target=\"worksheets/sheet" +
                std::to_string(n) + ".xml\"/>";
        files["xl/worksheets/sheet" + std::to_string(n) + ".xml"] = xml;
    }
    // An empty text leaves out both the part and its relationship, so the package stays
    // consistent.
    if (!parts.sharedStrings.empty()) {
        rels +=
            R"(<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
        files["xl/sharedStrings.xml"] = parts.sharedStrings;
    }
    // This target is absolute, while the others are relative to xl/, so a workbook with styles
    // makes the reader resolve both forms.
    if (!parts.styles.empty()) {
        rels +=
            R"(<Relationship Id="rIdY" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="/xl/styles.xml"/>)";
        files["xl/styles.xml"] = parts.styles;
    }
    rels += "</Relationships>";
    files["xl/_rels/workbook.xml.rels"] = rels;
    files["xl/workbook.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
        parts.workbookProperties + "<sheets>" + sheets + "</sheets></workbook>";
    return files;
}

inline void writeXlsx(const std::filesystem::path& file, const XlsxParts& parts) {
    // The temporary map lives until writeZip returns, which covers the time libzip needs its
    // bytes.
    writeZip(file, xlsxPartMap(parts));
}

// A worksheet whose <sheetData> holds the given rows.
inline std::string worksheet(const std::string& sheetData) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           sheetData + "</sheetData></worksheet>";
}

} // namespace tesela::sheet::testing
