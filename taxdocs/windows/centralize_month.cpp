// The window side of a centralization run: the questions (number, missing accounts) come first,
// then the logic checks and stores everything at once; every refusal is shown in a box and
// leaves the books untouched.
#include "taxdocs/windows/centralize_month.h"

#include "common/access/current_user.h"
#include "common/access/user_types.h"
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "forms/window_progress_panel.h"
#include "platform/db/error.h"
#include "platform/ui/message_boxes.h"
#include "registers/windows/tformpidecuenta.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_save.h"
#include "taxdocs/centralization.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/windows/tformpidecomprobante.h"

#include <QDialog>

namespace tesela::taxdocs {

namespace {

constexpr int kTransferIndex = 2; // "TRASPASO" in the voucher-number dialog

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Pairs a member of SpecialAccounts with the title of its question, so one loop can test and fill
// any of the accounts.
struct AskedAccount {
    std::string store::SpecialAccounts::*field;
    const char* title;
};

// Lists the accounts a book needs, in the order they are asked. Only sales and purchases look at
// toBank, which puts the bank account first.
std::vector<AskedAccount> accountsAskedFor(CentralizedBook book, bool toBank) {
    using A = store::SpecialAccounts;
    switch (book) {
    case CentralizedBook::Sales:
        if (toBank)
            return {{&A::bank, "Cuenta Banco "}, {&A::vatDebit, "Cuenta IVA Débito "}};
        return {{&A::vatDebit, "Cuenta IVA Débito "}};
    case CentralizedBook::Purchases:
        if (toBank)
            return {{&A::bank, "Cuenta Banco "}, {&A::vatCredit, "Cuenta IVA Credito "}};
        return {{&A::vatCredit, "Cuenta IVA Credito "}};
    case CentralizedBook::FeeReceipts:
        return {{&A::feesPayable, "Cuenta Retención de Honorarios "}};
    case CentralizedBook::DailySales:
        // Daily sales take the list after the switch, which also gives the function a return on
        // every path.
        break;
    }
    return {{&A::receiptCustomers, "Boletas a Clientes "},
            {&A::salesWithoutReceipt, "Ventas Sin Boletas "},
            {&A::vatDebit, "Cuenta IVA Débito "}};
}

// Empty when the user cancels. Without a modal runner the dialog asks by itself; with one, the
// type and the proposed number must be set beforehand, because the runner only receives the
// dialog.
std::optional<std::int64_t> askFolio(const CentralizationWindowContext& context,
                                     std::int64_t proposed, QWidget* parent) {
    vouchers::Tformpidecomprobante dialog(parent);
    if (!context.runModal)
        return dialog.ask(kTransferIndex, proposed) ? std::optional(dialog.number()) : std::nullopt;
    dialog.setTypeIndex(kTransferIndex);
    dialog.setNumber(proposed);
    if (context.runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.number();
}

std::optional<std::string> askAccount(const CentralizationWindowContext& context,
                                      const QString& title, QWidget* parent) {
    // The chooser fills and restricts its own list while it is shown, so it always runs itself.
    registers::Tformpidecuenta chooser(context.bd, parent);
    return chooser.choose(title);
}

// True only when centralize returned. The order matters: refusals that need no answer come first,
// then the questions, then the number check, which needs the voucher date. A cancelled question
// returns false without a message.
bool run(const CentralizationWindowContext& context, CentralizedBook book, CentralizationRun kind,
         int year, int month, QWidget* parent) {
    try {
        if (context.user.type() == common::kDigitador)
            common::raiseUserError("Usuario DIGITADOR no puede centralizar");
        // Only a selective run can go to the bank; a month run ignores the setting.
        const bool toBank =
            kind == CentralizationRun::Selective && context.parameters.accounts.centralizeToBank;
        // An empty bank account is refused here, so in this path askMissingAccounts never has to
        // ask for it.
        if (toBank && context.parameters.accounts.bank.empty())
            common::raiseUserError("Sin Cuenta BANCO para centralziar ");
        // Read just to learn whether there is anything to do, so the user is not questioned for an
        // empty month.
        if (readPendingDocuments(context.bd, book, kind, year, month).empty())
            common::raiseUserError(noDocumentsMessage(book));
        const auto folio =
            askFolio(context, proposedCentralizationFolio(context.bd, book, kind), parent);
        if (!folio)
            return false;
        if (!askMissingAccounts(context, book, toBank, parent))
            return false;
        const db::Date fecha = centralizationDate(year, month, context.bd.today());
        // The user may have typed another number than the proposed one, so it is checked for type
        // "T" on the date computed above.
        if (vouchers::voucherNumberTaken(context.bd, "T", *folio, fecha))
            common::raiseUserError(kVoucherExists);

        CentralizationRequest request;
        request.book = book;
        request.run = kind;
        request.year = year;
        request.month = month;
        request.folio = *folio;
        request.toBank = toBank;
        // Taken after askMissingAccounts, never before, since that call may have saved new
        // accounts.
        request.accounts = centralizationAccountsOf(context.parameters.accounts, book);
        // Only a pointer: the context must live until centralize returns.
        request.user = &context.user;
        // Created after the last question, so the panel does not stand beside the dialogs.
        forms::WindowProgressPanel panel(parent);
        const CentralizationOutcome outcome =
            centralize(context.bd, request, &context.printer, &panel);
        // The warning does not undo the run: it is shown and the result is still true.
        if (outcome.libraryWarning)
            ui::showMessage(parent, {ui::MessageKind::Warning,
                                     ui::MessageButtons::Ok,
                                     {},
                                     qs(*outcome.libraryWarning)});
        return true;
    } catch (const common::UserError& error) {
        // User and engine errors end in a box and a false result; other exceptions pass on to the
        // caller.
        ui::showError(parent, QString::fromUtf8(error.what()));
    } catch (const db::EngineError& error) {
        ui::showError(parent, QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace

bool askMissingAccounts(const CentralizationWindowContext& context, CentralizedBook book,
                        bool toBank, QWidget* parent) {
    // Answers gather in a copy, so a cancel drops them all: with three accounts missing,
    // cancelling the second also forgets the first.
    store::SpecialAccounts edited = context.parameters.accounts;
    bool changed = false;
    for (const AskedAccount& asked : accountsAskedFor(book, toBank)) {
        // An account already filled is neither asked for nor replaced.
        if (!(edited.*asked.field).empty())
            continue;
        const auto chosen = askAccount(context, QString::fromUtf8(asked.title), parent);
        if (!chosen)
            return false;
        edited.*asked.field = *chosen;
        changed = true;
    }
    // One save after the last answer, and none when nothing was missing.
    if (changed)
        store::escribeempresa(context.bd.state().companyFolder(), context.parameters, edited);
    return true;
}

bool centralizeMonthFromWindow(const CentralizationWindowContext& context, CentralizedBook book,
                               int year, int month, QWidget* parent) {
    return run(context, book, CentralizationRun::Month, year, month, parent);
}

// Differs from the month run in the run kind, which is passed on to the reading, the proposed
// number and the request, and which allows the bank option.
bool centralizeSelectionFromWindow(const CentralizationWindowContext& context, CentralizedBook book,
                                   int year, int month, QWidget* parent) {
    return run(context, book, CentralizationRun::Selective, year, month, parent);
}

} // namespace tesela::taxdocs
