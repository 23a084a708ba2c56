#pragma once
// The tool's two error boxes, as texts: the utility's ("Mendora -- TU Error") and the
// engine's ("Mendora -- BDE Error", with the SQLite result code), each ending with the source
// file and line of the failing call.

#include <filesystem>
#include <optional>
#include <source_location>
#include <string>

namespace tesela::tabfix {

inline constexpr const char* kUtilityErrorTitle = "Mendora -- TU Error";
inline constexpr const char* kEngineErrorTitle = "Mendora -- BDE Error";

struct ToolError {
    std::string title;
    std::string text;
};

// message + "\r\n    FileName: '<file>'  Line Number: <line>"
ToolError utilityError(const std::string& message,
                       std::source_location where = std::source_location::current());
// "  ERROR <code> - Cat:Code = [<high>h:<low>h]\r\n    <message>" and the same file line.
ToolError engineError(int resultCode, const std::string& message,
                      std::source_location where = std::source_location::current());

// Opens the file as a database, read only: the engine error when it is none (or cannot be
// read), nothing when it opens.
std::optional<ToolError>
probeDatabase(const std::filesystem::path& file,
              std::source_location where = std::source_location::current());

} // namespace tesela::tabfix
