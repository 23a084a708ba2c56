#pragma once
// Syntax errors of filter texts, which always name where in the text the problem is.

#include <cstddef>
#include <string>
#include <string_view>

namespace tesela::db::filter {

// 1-based position of the character that starts at byteOffset (UTF-8 aware, as users count).
int characterPosition(std::string_view text, std::size_t byteOffset);

// Throws EngineError(FilterSyntax): "Filtro inválido en la posición N: <problem>".
[[noreturn]] void throwSyntaxError(int position, const std::string& problem);

} // namespace tesela::db::filter
