/*
 * Turns a byte offset into the position a user would count, and throws filter problems as one kind
 * of EngineError.
 */
#include "platform/db/filter_error.h"

#include "platform/db/error.h"
#include "platform/text/utf8.h"

namespace tesela::db::filter {

int characterPosition(std::string_view text, std::size_t byteOffset) {
    // In "Año=1" the "=" is byte 4 but gives position 4.
    return 1 + static_cast<int>(text::characterCount(text.substr(0, byteOffset)));
}

void throwSyntaxError(int position, const std::string& problem) {
    throw EngineError(EngineError::Kind::FilterSyntax, "Filtro inválido en la posición " +
                                                           std::to_string(position) + ": " +
                                                           problem);
}

} // namespace tesela::db::filter
