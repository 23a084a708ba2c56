/*
 * Holds the process-wide storage settings and derives the PostgreSQL schema name of each folder.
 * The name depends only on the path, the data root and the prefix, so programs that agree on these
 * reach the same tables.
 */
#include "platform/db/storage.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace tesela::db {

namespace {
StorageSettings current;

// PostgreSQL keeps identifiers up to 63 bytes.
constexpr std::size_t kMaxIdentifier = 63;

// The result becomes part of schema names on the server, so a change to these constants would send
// folders to other schemas.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// With root "/data", "/data/emp1" gives "emp1" and "/data" itself gives ".". "/other/x" would
// start with "..", so it stays absolute.
std::filesystem::path relativeToRoot(const std::filesystem::path& folder,
                                     const std::filesystem::path& root) {
    const auto normal = folder.lexically_normal();
    if (root.empty())
        return normal;
    const auto relative = normal.lexically_relative(root.lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
        return normal;
    return relative;
}
} // namespace

void setStorage(StorageSettings settings) {
    current = std::move(settings);
}

const StorageSettings& storage() {
    return current;
}

bool onPostgres() {
    return current.engine == StorageEngine::Postgres;
}

std::string schemaForFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& dataRoot, const std::string& prefix) {
    std::string path = relativeToRoot(folder, dataRoot).generic_string();
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    std::string name = prefix;
    for (char c : path) {
        if (c >= 'A' && c <= 'Z')
            name += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name += c;
        else
            name += '_';
    }
    // The data root arrives as "." and also gets a hash, which keeps it apart from a folder really
    // called "root".
    if (path == "." || path.empty())
        name = prefix + "root";
    // Case and punctuation are folded, so the hash of the exact path keeps "A b" and "a_b"
    // apart; short clean names stay readable without it.
    bool folded = false;
    for (char c : path)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            folded = true;
    if (!folded && name.size() <= kMaxIdentifier)
        return name;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(path)));
    const std::size_t room = kMaxIdentifier - 17; // "_" + 16 hex digits
    // Room is 46, so with "f_" the last 44 characters are kept, the end being the most telling
    // part of a path. Adding "_" and 16 digits gives exactly 63.
    if (name.size() > room)
        name = prefix + name.substr(name.size() - (room - prefix.size()));
    return name + "_" + hash;
}

} // namespace tesela::db
