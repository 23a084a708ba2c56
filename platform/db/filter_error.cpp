#include "platform/db/filter_error.h"

#include "platform/db/error.h"

namespace tesela::db::filter {

int characterPosition(std::string_view text, std::size_t byteOffset) {
    int position = 1;
    for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        // UTF-8 continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++position;
    }
    return position;
}

void throwSyntaxError(int position, const std::string& problem) {
    throw EngineError(EngineError::Kind::FilterSyntax, "Filtro inválido en la posición " +
                                                           std::to_string(position) + ": " +
                                                           problem);
}

} // namespace tesela::db::filter
