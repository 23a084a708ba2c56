/*
 * Decides whether a login name can serve as a folder name and builds the path of that folder.
 * loginNameProblem holds the rules and returns the first one broken; the yes/no check and the
 * throwing check both rest on it, so they cannot disagree. userFolderOf applies the name rules
 * first and only then looks at the disk.
 */
#include "users/login/login_name.h"

#include "common/core/user_error.h"
#include "platform/db/schema.h"

#include <array>

namespace tesela::users {

namespace fs = std::filesystem;

namespace {

// Spanish letters beyond ASCII, as UTF-8.
constexpr std::array<std::string_view, 14> kSpanishLetters = {"á", "é", "í", "ó", "ú", "ü", "ñ",
                                                              "Á", "É", "Í", "Ó", "Ú", "Ü", "Ñ"};

// Names that Windows keeps for devices, with or without an extension.
constexpr std::array<std::string_view, 22> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// Explicit ranges keep the answer independent of the locale and refuse the bytes of multi-byte
// letters, which are matched separately.
bool plainCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// The length of the allowed character at the start of the text, or 0.
std::size_t allowedCharacterAt(std::string_view text) {
    // front() needs a non-empty text, which the loop in loginNameProblem ensures.
    if (plainCharacter(text.front()))
        return 1;
    for (auto letter : kSpanishLetters)
        if (text.starts_with(letter))
            return letter.size();
    return 0;
}

bool isDeviceName(std::string_view name) {
    // Cuts at the first dot, so "CON.a.b" is tested as "CON"; without a dot the whole name is
    // taken.
    const auto stem = name.substr(0, name.find('.'));
    for (auto device : kDeviceNames)
        if (db::sameName(stem, device))
            return true;
    return false;
}

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace

std::optional<std::string> loginNameProblem(std::string_view name) {
    if (name.empty())
        return "Debe indicar el nombre del usuario";
    // Counts letters, not bytes: ten "ñ" take 20 bytes but count as 10 and fit the width.
    std::size_t characters = 0;
    for (std::string_view rest = name; !rest.empty(); ++characters) {
        const auto size = allowedCharacterAt(rest);
        if (size == 0)
            return "El nombre de usuario " + quoted(name) +
                   " sólo puede tener letras, dígitos, \"_\", \"-\" y \".\"";
        rest.remove_prefix(size);
    }
    if (characters > kLoginNameWidth)
        return "El nombre de usuario " + quoted(name) + " puede tener a lo más " +
               std::to_string(kLoginNameWidth) + " caracteres";
    // Windows drops a final dot from a folder name, so "ana." and "ana" would share one folder.
    if (name == "." || name == ".." || name.back() == '.')
        return "El nombre de usuario " + quoted(name) + " no puede ser \".\" ni \"..\" ni " +
               "terminar en \".\"";
    if (isDeviceName(name))
        return "El nombre de usuario " + quoted(name) + " está reservado por el sistema";
    return std::nullopt;
}

bool isValidLoginName(std::string_view name) {
    return !loginNameProblem(name).has_value();
}

void requireValidLoginName(std::string_view name) {
    if (auto problem = loginNameProblem(name))
        common::raiseUserError(*problem);
}

fs::path userFolderOf(const fs::path& transactionRoot, std::string_view name) {
    requireValidLoginName(name);
    const fs::path folder = transactionRoot / fs::path(std::string(name));
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(transactionRoot, ec);
    // weakly_canonical accepts a folder that does not exist yet. A failure on the root skips this
    // call, so its error is still in ec for the test below.
    const fs::path resolved = ec ? fs::path() : fs::weakly_canonical(folder, ec);
    // If root/ana is a link to /other/ana, the resolved parent is /other and the name is refused.
    if (ec || resolved.parent_path() != root)
        common::raiseUserError("La carpeta del usuario " + quoted(name) +
                               " queda fuera de la carpeta de transacciones " +
                               transactionRoot.string());
    return folder;
}

} // namespace tesela::users
