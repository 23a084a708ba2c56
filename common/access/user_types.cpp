#include "common/access/user_types.h"

#include "platform/db/schema.h"

namespace tesela::common {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

UserType userTypeOf(std::string_view tipoUsuario) {
    const auto text = trimmed(tipoUsuario);
    if (db::sameName(text, kSupervisor))
        return UserType::Supervisor;
    if (db::sameName(text, kContador))
        return UserType::Contador;
    if (db::sameName(text, kDigitador))
        return UserType::Digitador;
    return UserType::Unknown;
}

} // namespace tesela::common
