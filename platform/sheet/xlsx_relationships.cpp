/*
 * Finds the parts of the package through their relationship lists. readRelationships derives the
 * list's name from the part's own name, reads and parses it, and stores each internal target
 * already resolved by resolveTarget. hasKind, findById and findByKind then work on the resulting
 * entries without touching the archive again.
 */
#include "platform/sheet/xlsx_relationships.h"

#include "platform/sheet/xlsx_xml.h"
#include "platform/sheet/zip_archive.h"

namespace tesela::sheet {

namespace {

// The list sits in a "_rels" folder beside its part: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels", and the empty name of the package gives "_rels/.rels".
std::string relationshipsPartOf(std::string_view partName) {
    const auto slash = partName.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : partName.substr(0, slash + 1);
    const std::string_view file =
        slash == std::string_view::npos ? partName : partName.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

} // namespace

std::string resolveTarget(std::string_view sourcePart, std::string_view target) {
    std::string joined;
    if (!target.empty() && target.front() == '/') {
        joined = std::string(target.substr(1));
    } else {
        const auto slash = sourcePart.rfind('/');
        if (slash != std::string_view::npos)
            joined = std::string(sourcePart.substr(0, slash + 1));
        joined += target;
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        auto end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string segment = joined.substr(start, end - start);
        // From "xl/worksheets/sheet1.xml", the target "../media/a.png" is joined to
        // "xl/worksheets/../media/a.png"; the ".." pops "worksheets" and leaves "xl/media/a.png".
        if (segment == "..") {
            if (segments.empty())
                return {};
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const auto& segment : segments)
        resolved += (resolved.empty() ? "" : "/") + segment;
    return resolved;
}

std::vector<Relationship> readRelationships(ZipArchive& archive, std::string_view partName) {
    const std::string relsName = relationshipsPartOf(partName);
    auto bytes = archive.read(relsName);
    if (!bytes)
        return {};
    XmlPart xml(std::move(*bytes), relsName);
    std::vector<Relationship> all;
    for (auto node : xml.root().children()) {
        if (!isNamed(node, "Relationship"))
            continue;
        Relationship r;
        r.id = attribute(node, "Id").value();
        r.type = attribute(node, "Type").value();
        // A missing TargetMode reads as an empty string and so counts as internal. An external
        // target names no part of the archive, so it stays empty, but its entry is still listed.
        const bool external = std::string_view(attribute(node, "TargetMode").value()) == "External";
        if (!external)
            r.target = resolveTarget(partName, attribute(node, "Target").value());
        all.push_back(std::move(r));
    }
    return all;
}

// Only the text after the last slash is compared, so types that differ in the leading part of
// their URI still match.
bool hasKind(const Relationship& relationship, std::string_view kind) {
    const std::string_view type = relationship.type;
    const auto slash = type.rfind('/');
    return (slash == std::string_view::npos ? type : type.substr(slash + 1)) == kind;
}

// The pointer leads into the vector, so it holds only while the vector lives unchanged; among
// duplicate ids the first wins.
const Relationship* findById(const std::vector<Relationship>& all, std::string_view id) {
    for (const auto& r : all)
        if (r.id == id)
            return &r;
    return nullptr;
}

const Relationship* findByKind(const std::vector<Relationship>& all, std::string_view kind) {
    for (const auto& r : all)
        if (hasKind(r, kind))
            return &r;
    return nullptr;
}

} // namespace tesela::sheet
