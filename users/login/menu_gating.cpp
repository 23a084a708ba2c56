/*
 * Works out which menu entries and submenus are closed to a user, from the type of user and
 * whether the voucher library is on. The lists per type are built once, on first use, and shared
 * by constant reference. disabledMenuItems combines them into a fresh set for one user, while
 * gatedMenuItems gives the union of everything these rules can touch.
 */
#include "users/login/menu_gating.h"

#include "common/access/user_types.h"

namespace tesela::users {

namespace {

using C = common::MenuCommand;
using G = common::MenuGroup;

// What a digitador may not use.
const MenuItems& digitadorItems() {
    static const MenuItems items{
        {C::ChartOfAccounts, C::InvoicePayment, C::PurchaseCentralization, C::SalesCentralization,
         C::YearEndClosing, C::SelectOtherUser, C::VoucherRenumbering, C::Verification,
         C::SupplierPayments, C::PayDocuments},
        {G::Maturities, G::Tools},
    };
    return items;
}

// What a contador may not use.
const MenuItems& contadorItems() {
    // Shares no entry with the digitador's list, so neither type's limits include the other's.
    static const MenuItems items{
        {C::Parameters, C::Users, C::AuditLog, C::CompanyData, C::ImportFromCompany,
         C::ImportOldInstallation, C::PrinterDimensions, C::InvoiceLayout, C::RepairTables,
         C::OldBackup, C::Backup, C::TableQueries},
        {},
    };
    return items;
}

// Enabled before the rules of the user type apply. "Balances" names both the submenu and its
// first entry.
const MenuItems& alwaysReenabled() {
    static const MenuItems items{
        {C::ChartOfAccounts,
         C::Balances,
         C::PurchaseCentralization,
         C::SalesCentralization,
         C::MonthChange,
         C::YearEndClosing,
         C::SelectOtherUser,
         C::FoliatedSheets,
         C::DocumentFolioControl,
         C::Verification,
         C::Parameters,
         C::Users,
         C::AuditLog,
         C::CompanyData,
         C::ImportFromCompany,
         C::ImportOldInstallation,
         C::PrinterDimensions,
         C::InvoiceLayout,
         C::RepairTables,
         C::OldBackup,
         C::Backup,
         C::TableQueries,
         C::VoucherRenumbering},
        {G::BalanceSheets, G::AccountBalances, G::Analysis},
    };
    return items;
}

void addAll(MenuItems& to, const MenuItems& items) {
    to.entries.insert(items.entries.begin(), items.entries.end());
    to.menus.insert(items.menus.begin(), items.menus.end());
}

} // namespace

const MenuItems& gatedMenuItems() {
    static const MenuItems items = [] {
        // The re-enabled list alone is not enough: InvoicePayment, SupplierPayments, PayDocuments
        // and the submenus Maturities and Tools appear only among the digitador's items.
        MenuItems all = alwaysReenabled();
        addAll(all, digitadorItems());
        addAll(all, contadorItems());
        all.entries.insert(C::VoucherLibrary);
        return all;
    }();
    return items;
}

MenuItems disabledMenuItems(std::string_view userType, bool voucherLibraryOn) {
    MenuItems disabled;
    // Decided before the user type is looked at, so with the library off even a supervisor has
    // this entry disabled.
    if (!voucherLibraryOn)
        disabled.entries.insert(C::VoucherLibrary);
    switch (common::userTypeOf(userType)) {
    case common::UserType::Supervisor:
        break;
    case common::UserType::Contador:
        addAll(disabled, contadorItems());
        break;
    case common::UserType::Digitador:
        addAll(disabled, digitadorItems());
        break;
    // A type that is not recognised gets both lists, the tightest result, rather than the
    // supervisor's free access.
    case common::UserType::Unknown:
        addAll(disabled, digitadorItems());
        addAll(disabled, contadorItems());
        break;
    }
    return disabled;
}

} // namespace tesela::users
