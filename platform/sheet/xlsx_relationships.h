#pragma once
// The package relationships of an .xlsx: which part is the workbook, which part holds each
// sheet, the shared strings and the styles. Targets are relative to the part that names them.

#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {

class ZipArchive;

struct Relationship {
    std::string id;
    std::string type;   // a URI; its last segment says the kind ("worksheet", "styles"...)
    std::string target; // resolved to a part name of the archive; empty when external
};

// The relationships of a part ("" for the package itself); none when it has no rels part.
std::vector<Relationship> readRelationships(ZipArchive& archive, std::string_view partName);

// Joins a relative target onto the source part's folder and folds "." and ".."; an absolute
// target ("/xl/...") starts at the package root. Empty when it climbs out of the package.
std::string resolveTarget(std::string_view sourcePart, std::string_view target);

bool hasKind(const Relationship& relationship, std::string_view kind);
const Relationship* findById(const std::vector<Relationship>& all, std::string_view id);
const Relationship* findByKind(const std::vector<Relationship>& all, std::string_view kind);

} // namespace tesela::sheet
