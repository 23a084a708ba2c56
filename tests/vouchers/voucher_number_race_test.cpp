// Two programs posting new vouchers on one company at the same time: every voucher is stored
// whole under a number of its own. The children are this test program run again on the book's
// folders (the parent's open connections are never shared with them).
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/vouchers/voucher_entry_support.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_posting.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::vouchers::testing;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

constexpr int kVouchersPerChild = 200;
// Must stay equal to the suite and test name of the child test below, because it is passed as the
// test filter.
constexpr const char* kChildTest = "VoucherNumberRace.ChildPostsItsShare";

// A variable set to empty text counts as missing, like one that is not set.
const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Starts this same executable with a filter that selects the child test, and hands it the book's
// folders and a user through the environment. Each user gets a working folder of its own. Returns
// -1 when the process cannot be started.
pid_t startChild(const TestBook& book, const std::string& user) {
    const std::string filter = std::string("--gtest_filter=") + kChildTest;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    env.push_back("TESELA_RACE_COMPANIES=" + book.companiesRoot().string());
    env.push_back("TESELA_RACE_COMPANY=" + book.companyFolder().string());
    env.push_back("TESELA_RACE_TRANSACTIONS=" + (book.root() / "transacciones" / user).string());
    env.push_back("TESELA_RACE_USER=" + user);
    // The pointers refer into the strings of env, so they are taken after its last push_back; a
    // later one could move the strings and leave the pointers dangling.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    // posix_spawn finds the end of the environment by this null.
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string quiet = "--gtest_brief=1";
    char* argv[] = {program.data(), const_cast<char*>(filter.c_str()), quiet.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    // A child ended by a signal gives 128 plus the signal number, as shells do, so a crash cannot
    // pass for exit code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// Run by the parent below; skipped when run on its own.
TEST(VoucherNumberRace, ChildPostsItsShare) {
    const char* companies = variable("TESELA_RACE_COMPANIES");
    const char* company = variable("TESELA_RACE_COMPANY");
    const char* transactions = variable("TESELA_RACE_TRANSACTIONS");
    const char* user = variable("TESELA_RACE_USER");
    // In an ordinary run of all tests the variables are absent, and skipping keeps that run from
    // failing.
    if (companies == nullptr || company == nullptr || transactions == nullptr || user == nullptr)
        GTEST_SKIP() << "only run as a child of TwoProgramsPostingAtOnceNeverShareANumber";
    db::setDurableCommits(false);
    // Library copies are turned off, so the children compete over the company's tables alone.
    CompanySession session({companies, company, transactions}, user, false);
    const common::CurrentUser poster = userWithRights();
    for (int k = 0; k < kVouchersPerChild; ++k) {
        // Proposed outside the write transaction, as the window proposes it: the other program
        // often takes the same number before this one posts.
        const std::int64_t proposed = nextVoucherNumber(session.bd(), "I");
        // Both sides get 100 + k, so each voucher balances and differs in amount from the others
        // of this child.
        writeWorkingVoucher(session.bd(),
                            {"I",
                             proposed,
                             5,
                             std::string("Carrera ") + user,
                             {debit("1.01.001", 100 + k), credit("4.01.001", 100 + k)}});
        // Checks the number it was stored under, which may differ from the proposed one.
        ASSERT_GT(postNewVoucher(session.bd(), poster).folio, 0);
    }
}

TEST(VoucherNumberRace, TwoProgramsPostingAtOnceNeverShareANumber) {
    TestBook book;
    // Both children are started before either is waited for; otherwise they would run one after
    // the other without competing.
    const pid_t first = startChild(book, "ANA");
    const pid_t second = startChild(book, "PEDRO");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // Exit code 0 says that no check failed in the child, but a skipped test also ends so. The
    // counts below prove that the vouchers were really posted.
    EXPECT_EQ(waitFor(first), 0);
    EXPECT_EQ(waitFor(second), 0);

    db::Connection& c = book.session().database(databases::kContabAnual).connection();
    auto number = [&](const std::string& sql) {
        return std::get<std::int64_t>(c.scalar(sql));
    };
    // Two children with 200 vouchers each give 400 headers, 400 different numbers and 800 lines.
    EXPECT_EQ(number("SELECT count(*) FROM comc2024"), 2 * kVouchersPerChild);
    EXPECT_EQ(number("SELECT count(DISTINCT Folio) FROM comc2024"), 2 * kVouchersPerChild);
    EXPECT_EQ(number("SELECT count(*) FROM comd2024"), 4 * kVouchersPerChild);
    // Looks for lines whose date, number and type match no header, which would be the trace of a
    // voucher stored in part.
    EXPECT_EQ(number("SELECT count(*) FROM comd2024 d WHERE NOT EXISTS (SELECT 1 FROM comc2024 h "
                     "WHERE h.Fecha = d.Fecha AND h.Folio = d.Folio AND h.Tipo = d.Tipo)"),
              0);
    // One audit entry for each stored voucher, so an attempt that lost its number leaves no extra
    // entry.
    EXPECT_EQ(number("SELECT count(*) FROM bitacora WHERE Glosa LIKE 'Actualiza  COMPROBANTE I %'"),
              2 * kVouchersPerChild);
    EXPECT_TRUE(bookInvariantsHold(book));
}
