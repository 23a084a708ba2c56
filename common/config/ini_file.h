#pragma once
// A Windows-style INI file ("[Section]" headers and "key=value" lines) as the old program's
// profile-file calls saw it: section and key names may hold blanks and accents and are looked
// up without regard to case; values are trimmed, and one pair of enclosing quotes is removed.
// Everything the program does not know (other sections and keys, comments, blank lines) is
// kept in its place, so saving never drops what another version or a person wrote.
//
// Files are decoded on load (UTF-8, or windows-1252 for legacy files) and written as UTF-8,
// atomically. The old program opened the file for each read or write and released it at once;
// callers do the same: load, read or change, save, and let the object go.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesela::common {

class IniFile {
public:
    IniFile() = default;

    // A missing file gives an empty INI; an existing file that cannot be read throws
    // FileAccessError (a later save must never replace a file that was not read).
    static IniFile load(const std::filesystem::path& file);
    static IniFile fromText(std::string_view utf8Text);
    // Atomic: on failure (FileAccessError) the file on disk is left as it was.
    void save(const std::filesystem::path& file) const;
    std::string toText() const;

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;
    std::vector<std::pair<std::string, std::string>> sectionValues(std::string_view section) const;
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Decimal, or hexadecimal written "$1F" or "0x1F"; anything else gives the default.
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // An integer (0 false, any other true) or "True"/"False" in any case; else the default.
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Section and key names must be non-empty and fit on one line ("]" is not allowed in a
    // section name, "=" not in a key); std::invalid_argument otherwise. Line breaks in a value
    // become blanks, so a value can never add lines of its own to the file.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value); // "1" / "0"
    void eraseKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

private:
    struct Line {
        std::string text;   // as written in the file
        bool entry = false; // a "key=value" line; the rest are comments, blanks and the like
        std::string key;
        std::string foldedKey;
        std::string value;
    };
    struct Section {
        std::string name;
        std::string foldedName;
        std::vector<Line> lines; // the header line is not among them
        std::string header;
    };

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    Section& sectionForWrite(std::string_view name);
    static const Line* findLine(const Section& section, std::string_view foldedKey);

    std::vector<Line> preamble_; // lines before the first section header
    std::vector<Section> sections_;
    std::string newline_ = "\n";
};

} // namespace tesela::common
