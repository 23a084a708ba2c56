/*
 * Tests the single-instance guard across real processes, since its task is to tell separate copies
 * of a program apart. Each test starts the helper program under a fresh name and follows it
 * through its output and exit code: 0 after being brought to the front, 3 when another copy was
 * running. Waiting for the line "first" confirms that a copy holds the name before the test goes
 * on.
 */
#include "desktop/startup/single_instance_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace tesela::desktop {
namespace {

// A name of our own per test, so tests never meet a real running program or each other.
QString uniqueName() {
    return QStringLiteral("Prueba Contabilidad ") +
           QString::number(QCoreApplication::applicationPid()) + QChar(' ') +
           QString::number(QRandomGenerator::global()->generate());
}

std::unique_ptr<QProcess> startCopy(const QString& name) {
    auto process = std::make_unique<QProcess>();
    // The helper's path comes from the build as a string literal, which QStringLiteral requires.
    // Destroying the QProcess ends a helper still running, so a test that stops early leaves none
    // behind.
    process->start(QStringLiteral(SINGLE_INSTANCE_HELPER), {name});
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
}

bool waitForLine(QProcess& process, const QByteArray& expected) {
    // Output may arrive in pieces, so it waits until a whole line is there. The ten seconds apply
    // to each wait, not to the total. Later lines stay unread for the caller.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(10000))
            return false;
    return process.readLine().trimmed() == expected;
}

TEST(SingleInstanceGuard, ASecondCopyBringsTheFirstToTheFrontAndEnds) {
    const auto name = uniqueName();
    auto first = startCopy(name);
    ASSERT_TRUE(waitForLine(*first, "first"));

    auto second = startCopy(name);
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 3);
    EXPECT_EQ(second->readAllStandardOutput().trimmed(), "second");

    ASSERT_TRUE(first->waitForFinished(10000));
    EXPECT_EQ(first->exitCode(), 0);
    // The line "first" was already read above, so "front" is all that remains.
    EXPECT_EQ(first->readAllStandardOutput().trimmed(), "front");
}

TEST(SingleInstanceGuard, ASocketLeftByACrashedCopyDoesNotBlockTheNextStart) {
    const auto name = uniqueName();
    auto crashed = startCopy(name);
    ASSERT_TRUE(waitForLine(*crashed, "first"));
    // A killed process cannot clean up after itself. Outside Windows its socket file stays in the
    // temporary folder, which the next check confirms before another copy starts.
    crashed->kill();
    ASSERT_TRUE(crashed->waitForFinished(10000));
#ifndef Q_OS_WIN
    EXPECT_TRUE(QFile::exists(QDir::temp().filePath(SingleInstanceGuard::serverNameFor(name))));
#endif

    auto next = startCopy(name);
    ASSERT_TRUE(waitForLine(*next, "first"));
    // Here the test process plays the second copy. It notifies without claiming the name, and the
    // helper answers by ending with 0.
    EXPECT_TRUE(SingleInstanceGuard(name).notifyRunningCopy());
    ASSERT_TRUE(next->waitForFinished(10000));
    EXPECT_EQ(next->exitCode(), 0);
}

TEST(SingleInstanceGuard, TwoCopiesStartedTogetherLeaveOneRunning) {
    const auto name = uniqueName();
    auto a = startCopy(name);
    auto b = startCopy(name);
    // A helper that nobody notifies ends by itself with 4 after 30 seconds, so these 15-second
    // waits cannot mistake that for success.
    ASSERT_TRUE(a->waitForFinished(15000));
    ASSERT_TRUE(b->waitForFinished(15000));
    // One became the first copy and was brought to the front by the other.
    std::vector<int> codes = {a->exitCode(), b->exitCode()};
    // Either copy may win the race, so the codes are sorted before they are compared.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{0, 3}));
}

TEST(SingleInstanceGuard, NobodyRunningMeansNobodyToNotify) {
    EXPECT_FALSE(SingleInstanceGuard(uniqueName()).notifyRunningCopy(200));
}

TEST(SingleInstanceGuard, TheSocketNameIsPlainAndPerUser) {
    const auto name = SingleInstanceGuard::serverNameFor(u"Sistema de Contabilidad KIVO");
    EXPECT_TRUE(name.startsWith("tesela-Sistema_de_Contabilidad_KIVO-")) << name.toStdString();
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 128) || c == '_' || c == '-';
    }));
    // Each character outside the plain set becomes one underscore: ñ gives one and "/../" gives
    // four, so "Año/../x" ends up as "A_o____x".
    EXPECT_EQ(SingleInstanceGuard::serverNameFor(u"Año/../x"),
              SingleInstanceGuard::serverNameFor(u"A_o____x"));
}

} // namespace
} // namespace tesela::desktop
