/*
 * Converts between the stored rights text and the four granted flags. An empty text is the special
 * case: rightsAtLogin turns it into all rights, whereas rightsShownInUserWindow parses it as it is
 * and gets none.
 */
#include "common/access/user_rights.h"

#include "platform/text/utf8.h"

namespace tesela::common {

std::string_view rightCaption(Right right) {
    switch (right) {
    case Right::Process:
        return "Puede ejecutar Procesos";
    case Right::Delete:
        return "Puede Eliminar";
    case Right::Insert:
        return "Puede Ingresar";
    case Right::Modify:
        return "Puede Modificar";
    }
    return {};
}

UserRights UserRights::all() {
    UserRights rights;
    rights.granted_.fill(true);
    return rights;
}

UserRights UserRights::fromText(std::string_view provilegios) {
    UserRights rights;
    std::size_t position = 0;
    for (std::size_t i = 0; i < provilegios.size() && position < rights.granted_.size(); ++i) {
        // Skipping continuation bytes makes a multi-byte character take one position: "1é01"
        // grants Process and Modify. Characters after the fourth are ignored.
        if (text::isUtf8Continuation(provilegios[i]))
            continue;
        rights.granted_[position++] = provilegios[i] == '1';
    }
    return rights;
}

// Writes all four positions, so fromText on the result gives back equal rights.
std::string UserRights::text() const {
    std::string text;
    for (bool granted : granted_)
        text += granted ? '1' : '0';
    return text;
}

UserRights rightsAtLogin(std::string_view provilegios) {
    return provilegios.empty() ? UserRights::all() : UserRights::fromText(provilegios);
}

UserRights rightsShownInUserWindow(std::string_view provilegios) {
    return UserRights::fromText(provilegios);
}

} // namespace tesela::common
