/*
 * Wraps a name in double quotes for SQL text: a"b comes out as "a""b".
 */
#include "platform/db/sql_text.h"

namespace tesela::db {

std::string quoteIdentifier(std::string_view name) {
    std::string r;
    r.reserve(name.size() + 2);
    r += '"';
    for (char c : name) {
        if (c == '"')
            r += '"';
        r += c;
    }
    r += '"';
    return r;
}

} // namespace tesela::db
