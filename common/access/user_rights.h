#pragma once
// The four rights of a user, kept in `Provilegios` as a text whose first four characters
// are "1" (granted) or anything else (denied): process, delete, insert, modify.

#include <array>
#include <string>
#include <string_view>

namespace tesela::common {

enum class Right { Process = 0, Delete = 1, Insert = 2, Modify = 3 };

inline constexpr std::array<Right, 4> kAllRights = {Right::Process, Right::Delete, Right::Insert,
                                                    Right::Modify};

// The check box of each right in the user window, in the order of the text.
std::string_view rightCaption(Right right);

class UserRights {
public:
    UserRights() = default; // nothing granted
    static UserRights all();
    // Position k of the text grants right k when it holds "1"; characters are counted, not
    // bytes, and missing positions deny.
    static UserRights fromText(std::string_view provilegios);

    bool has(Right right) const { return granted_[index(right)]; }
    void set(Right right, bool granted) { granted_[index(right)] = granted; }
    // Four explicit characters, "1" granted and "0" denied ("&Asigna").
    std::string text() const;

    bool operator==(const UserRights&) const = default;

private:
    static std::size_t index(Right right) { return static_cast<std::size_t>(right); }
    std::array<bool, 4> granted_{};
};

// At login an empty `Provilegios` grants everything ("1111").
UserRights rightsAtLogin(std::string_view provilegios);
// The user window shows an empty `Provilegios` with every box cleared ("0000").
UserRights rightsShownInUserWindow(std::string_view provilegios);

} // namespace tesela::common
