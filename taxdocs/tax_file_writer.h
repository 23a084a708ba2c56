#pragma once
// Writing the tax authority's files: windows-1252 text, CRLF after each line, written under a
// temporary name in the chosen folder and renamed only once whole, so a failure never leaves a
// truncated file under the real name. A set of files (the small-business parts) is written all
// or none.

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::taxdocs {

// The bytes of a file: each line in windows-1252 followed by CR LF.
std::string taxFileBytes(const std::vector<std::string>& lines);

// The file the save dialog's choice names: its folder, its name without extension + ".csv".
std::filesystem::path taxFilePath(const std::filesystem::path& chosen);
// The small-business parts of the choice: base-1.csv, base-2.csv, ... in its folder.
std::vector<std::filesystem::path> smallBusinessPaths(const std::filesystem::path& chosen,
                                                      std::size_t parts);

// Writes one file; UserError naming the file when it cannot be written (nothing is left).
void writeTaxFile(const std::filesystem::path& file, const std::vector<std::string>& lines);
// Writes every file or none: all are written under temporary names first, then renamed; a
// failure removes what was written.
void writeTaxFiles(const std::vector<std::filesystem::path>& files,
                   const std::vector<std::vector<std::string>>& contents);

} // namespace tesela::taxdocs
