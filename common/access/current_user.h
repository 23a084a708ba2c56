#pragma once
// Who is working and what the login allows: the rights query that windows copy when they are
// created or activated, and that every action checks again where it runs (a disabled button
// is a courtesy, not the guard).

#include "common/access/user_rights.h"
#include "common/access/user_types.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tesela::common {

// Actions that depend on the user type rather than on the four rights.
enum class TypeRule {
    DeleteWholeMonth,    // "Elimina Mes Completo" of the document windows
    ReassignSequence,    // "Reasigna Correlativo" of the purchases
    CentralizeReceipts,  // "&Centraliza" of fee receipts and sales receipts
    TableQueryParameter, // the parameter field of the table query window
    ManageUsers,         // the user register
};

class CurrentUser {
public:
    CurrentUser() = default; // nobody logged in: no type, no rights
    CurrentUser(std::string name, std::string type, std::string rightsText,
                std::filesystem::path transactionFolder);

    bool loggedIn() const { return loggedIn_; }
    const std::string& name() const { return name_; }
    const std::string& type() const { return type_; }
    UserType userType() const { return userTypeOf(type_); }
    // "1111" when `Provilegios` was empty, otherwise as stored.
    const std::string& rightsText() const { return rightsText_; }
    const UserRights& rights() const { return rights_; }
    // The folder of the working voucher tables of this login.
    const std::filesystem::path& transactionFolder() const { return transactionFolder_; }

    bool can(Right right) const { return rights_.has(right); }
    bool canProcess() const { return can(Right::Process); }
    bool canDelete() const { return can(Right::Delete); }
    bool canInsert() const { return can(Right::Insert); }
    bool canModify() const { return can(Right::Modify); }
    // UserError "No tiene permiso para eliminar" and the like.
    void requireRight(Right right) const;

    bool allows(TypeRule rule) const;
    void require(TypeRule rule) const; // UserError with the rule's message

private:
    bool loggedIn_ = false;
    std::string name_;
    std::string type_;
    std::string rightsText_;
    UserRights rights_;
    std::filesystem::path transactionFolder_;
};

// The message of a refused right.
std::string missingRightMessage(Right right);

} // namespace tesela::common
