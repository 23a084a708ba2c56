/*
 * Checks what a transaction protects, what a second program sees or is refused meanwhile, and how
 * the list of connected users follows the programs that are running. Databases are reached by name
 * through the fixture's session, and names that lead to one folder share its transaction. A second
 * Session on the same folder plays the other program; a forked process is used where that program
 * has to be killed. Rows go in through Table or plain SQL, and the checks are made after the
 * commit or rollback as well as during it.
 */
#include "engine_fixture.h"
#include "platform/db/connected_users.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tesela::db;
using namespace tesela::db::testing;

class Transactions : public EngineTest {};

TEST_F(Transactions, GuardRollsBackUnlessCommitted) {
    Table& t = makeLines();
    t.open();
    addLine(t, "2024-01-01", 1, "I", 1, "1.01", 100);
    Database& db = session.database("CONTABILIDAD");
    {
        // Leaving the block without commit() makes the guard roll back, which has to undo both the
        // added row and the removal of the committed one.
        TransactionGuard guard(db);
        EXPECT_TRUE(db.inTransaction());
        addLine(t, "2024-01-01", 2, "I", 1, "1.02", 5);
        t.first();
        t.remove();
        // no commit: an exception or early return lands here
    }
    EXPECT_FALSE(db.inTransaction());
    t.refresh();
    EXPECT_EQ(t.recordCount(), 1);
    t.first();
    // The count alone proves little, since one row added and one removed also leave 1. The amount
    // tells them apart: 100 is the restored row, 5 would be the abandoned one.
    EXPECT_EQ(t.field("Debe").asFloat(), 100);
    {
        TransactionGuard guard(db);
        addLine(t, "2024-01-01", 2, "I", 1, "1.02", 5);
        guard.commit();
    }
    EXPECT_EQ(t.recordCount(), 2);
    db.startTransaction();
    // Transactions do not nest. The refused call leaves the first one open, so it still has to be
    // rolled back.
    EXPECT_THROW(db.startTransaction(), EngineError);
    db.rollback();
}

TEST_F(Transactions, DatabasesOnOneFolderShareTheirTransaction) {
    session.defineDatabase("CONTABANUAL", "RRCONTAB");
    Table& t = makeLines();
    t.open();
    // Started under one name, seen and ended under the other: the transaction belongs to the
    // folder, not to the name used.
    session.database("CONTABANUAL").startTransaction();
    EXPECT_TRUE(session.database("CONTABILIDAD").inTransaction());
    session.database("CONTABILIDAD").rollback();
}

TEST_F(Transactions, TwoProgramsOnOneFolderSeeEachOthersCommittedRows) {
    Table& mine = makeLines();
    // A session of its own stands for the second program; a table of the fixture's session would
    // share the transaction and see the uncommitted row.
    Session other;
    other.addAlias("RRCONTAB", folder.path());
    Table theirs(other, "RRCONTAB", "comd2024");
    mine.open();
    theirs.open();
    addLine(mine, "2024-01-01", 1, "I", 1, "1.01", 100);
    theirs.refresh();
    EXPECT_EQ(theirs.recordCount(), 1);
    Database& theirDb = other.database("RRCONTAB");
    theirDb.startTransaction();
    addLine(theirs, "2024-01-01", 2, "I", 1, "1.02", 7);
    EXPECT_EQ(mine.recordCount(), 1) << "uncommitted rows stay private";
    theirDb.commit();
    // mine was not refreshed: recordCount() alone already sees the row just committed.
    EXPECT_EQ(mine.recordCount(), 2);
}

// A row another program holds in its transaction is waited for a while, then refused as busy
// (never waited for without end, never overwritten).
TEST_F(Transactions, AWriteBlockedByAnotherProgramEndsAsBusy) {
    Table& mine = makeLines();
    mine.open();
    addLine(mine, "2024-01-01", 1, "I", 1, "1.01", 100);
    Session other;
    other.addAlias("RRCONTAB", folder.path());
    const auto theirConnection = other.connectionFor(folder.path());
    Connection& theirs = *theirConnection;
    if (theirs.onPostgres())
        theirs.execute("SET lock_timeout TO '100ms'");
    else
        (void)theirs.scalar("PRAGMA busy_timeout = 100");
    Database& myDb = session.database("CONTABILIDAD");
    myDb.startTransaction();
    // Until the commit this update holds the row on PostgreSQL and the write lock of the whole
    // database on SQLite.
    myDb.connection().execute("UPDATE comd2024 SET Debe = 200 WHERE Folio = 1");
    try {
        theirs.execute("UPDATE comd2024 SET Debe = 300 WHERE Folio = 1");
        ADD_FAILURE() << "the held row was written";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.kind(), EngineError::Kind::Locked) << error.what();
    }
    myDb.commit();
    // 200 and not 300: the refused update was not kept to be applied once the lock was released.
    EXPECT_EQ(theirs.scalar("SELECT Debe FROM comd2024 WHERE Folio = 1"), Value{200.0});
}

TEST_F(Transactions, ConnectedUsersCountLiveProgramsAndForgetKilledOnes) {
    auto net = folder.path() / "red";
    session.setNetworkDirectory(net);
    session.announce("ANA");
    // The child writes one byte after announcing itself, and the parent's read() waits for it;
    // otherwise the users could be listed too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        Session program;
        program.setNetworkDirectory(net);
        program.announce("PEDRO");
        char c = 1;
        (void)!write(ready[1], &c, 1);
        // Keeps the child alive, and so listed, until the signal comes. It must never return into
        // the test runner it was copied from.
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    auto users = session.connectedUsers();
    ASSERT_EQ(users.size(), 2u);
    // SIGKILL cannot be caught, so the child gets no chance to sign off and the list has to notice
    // its end. The loop below allows up to 100 x 20 ms, about two seconds.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // A server ends the killed program's connection, and its lock, a moment after the kill.
    for (int tries = 0; tries < 100 && session.connectedUsers().size() != 1; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    users = session.connectedUsers();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].userName, "ANA");
    session.announce("ANA2");
    EXPECT_EQ(session.connectedUsers()[0].userName, "ANA2");
    close(ready[0]);
    close(ready[1]);
}

TEST_F(Transactions, SessionListsTablesAndRefusesUnknownDatabaseNames) {
    makeLines("comd2024");
    makeLines("ctas2024");
    EXPECT_EQ(session.tableNames("CONTABILIDAD"),
              (std::vector<std::string>{"comd2024", "ctas2024"}));
    EXPECT_EQ(session.tableNames(folder.path().string()).size(), 2u) << "a folder path works too";
    // Building the Table with an unknown name does not fail; the first use of the database does.
    Table stray(session, "EMPRESAS", "Empresas");
    EXPECT_THROW(stray.exists(), EngineError)
        << "an undefined name must not become a relative folder";
}

// On a server the connected users are a table of the network folder's schema: the engine's
// own, like its counters, so neither listings nor a move to SQLite take it for a book.
TEST_F(Transactions, TheConnectedUsersAreNotATableOfTheirFolder) {
    makeLines("comd2024");
    // The network folder is the books' own folder here, the one case where the users' table could
    // show up among them.
    session.setNetworkDirectory(folder.path());
    session.announce("ANA");
    ASSERT_EQ(session.connectedUsers().size(), 1u);
    EXPECT_EQ(session.tableNames("CONTABILIDAD"), (std::vector<std::string>{"comd2024"}));
}

TEST_F(Transactions, WalkingNeitherLeavesATransactionOpenNorEndsTheUsersOne) {
    Table& t = makeLines();
    t.open();
    for (int i = 1; i <= 120; ++i)
        addLine(t, "2024-01-01", 1, "I", i, i % 2 ? "1.01" : "1.02");
    t.setIndexName("Cuenta");
    Database& db = session.database("CONTABILIDAD");
    auto walk = [&t] {
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        for (t.last(); !t.bof(); t.prior())
            ++n;
        return n;
    };
    // 120 rows counted once in each direction.
    EXPECT_EQ(walk(), 240);
    EXPECT_FALSE(db.inTransaction()) << "reads of a walk end with it";
    // The backward walk ended with the first row still current, hence position 0. Asking for a
    // position must leave no transaction open either.
    EXPECT_EQ(t.positionOf(t.bookmark()), 0);
    EXPECT_FALSE(db.inTransaction());
    {
        TransactionGuard guard(db);
        addLine(t, "2024-01-02", 1, "I", 1, "1.03");
        // The uncommitted row is visible to its own session: 121 rows, twice.
        EXPECT_EQ(walk(), 242);
        EXPECT_TRUE(db.inTransaction()) << "a walk inside the user's transaction keeps it";
    }
    t.refresh();
    EXPECT_EQ(walk(), 240) << "the row added in the abandoned transaction is gone";
}
