/*
 * Gives the credential tests a store key of their own, taken from gtest's current suite and test
 * name, and spies that wait for the store's answers. Whether any store answers is probed once per
 * process, and requireCredentialStore turns a missing store into a skip, or into a failure when
 * the environment asks for one. passedInChildWithoutStore reruns the current test in a child
 * process whose session bus address points at nothing, and checks that run from the parent.
 */
#include "settings_keyring.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/main_window.h"

namespace bms::test {
namespace {

constexpr int kAnswerTimeoutMs = 15000;
constexpr int kChildTimeoutMs = 120000;
const char kChildMark[] = "BMS_CREDENTIAL_STORE_CUT_OFF";

QString fullNameOfThisTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
}

// The count is taken before waiting, so only answers arriving during the wait count. One emitted
// before the call is already in before and cannot end it.
bool waitForMore(const QList<const QSignalSpy*>& spies) {
    const auto answers = [&spies] {
        qsizetype count = 0;
        for (const QSignalSpy* spy : spies) count += spy->count();
        return count;
    };
    const qsizetype before = answers();
    return QTest::qWaitFor([&] { return answers() > before; }, kAnswerTimeoutMs);
}

bool credentialStoreReachable() {
    // The static lambda runs once per process, so a store that comes up later is not seen.
    static const bool reachable = [] {
        CredentialStore probe(kTestCredentialService, QStringLiteral("probe"));
        CredentialAnswers answers(probe);
        probe.load();
        return answers.waitLoaded() && answers.unavailable.isEmpty();
    }();
    return reachable;
}

}  // namespace

QString credentialKeyOfThisTest() {
    return fullNameOfThisTest();
}

CredentialAnswers::CredentialAnswers(CredentialStore& store)
    : loaded(&store, &CredentialStore::passwordLoaded),
      unavailable(&store, &CredentialStore::unavailable),
      stored(&store, &CredentialStore::stored) {}

bool CredentialAnswers::waitLoaded() {
    return waitForMore({&loaded, &unavailable});
}

bool CredentialAnswers::waitStored() {
    return waitForMore({&stored});
}

// Unlike waitLoaded, this returns true at once if any answer is already there.
bool CredentialAnswers::waitLoadAnswered() {
    return QTest::qWaitFor([this] { return !loaded.isEmpty() || !unavailable.isEmpty(); },
                           kAnswerTimeoutMs);
}

CredentialStore& credentialsOf(MainWindow& window) {
    // Only direct children are searched, and qFatal ends the run if there is none.
    auto* store = window.findChild<CredentialStore*>(QString(), Qt::FindDirectChildrenOnly);
    if (!store) qFatal("The main window made no credential store of its own");
    return *store;
}

void requireCredentialStore() {
    if (credentialStoreReachable()) return;
    // BMS_REQUIRE_KEYRING=1 turns the skip into a failure.
    if (qEnvironmentVariable("BMS_REQUIRE_KEYRING") == QLatin1StringView("1"))
        FAIL() << "No protected credential store answers (BMS_REQUIRE_KEYRING=1)";
    GTEST_SKIP() << "No protected credential store answers";
}

bool passedInChildWithoutStore() {
    // The marked child returns false so the test body runs there.
    if (qEnvironmentVariableIsSet(kChildMark)) return false;

    QTemporaryDir scratch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    // The child runs exactly this test, whichever shard of the cases its parent runs.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    // The no-bus path inside the temporary directory is never created, so the child finds no
    // session bus. The directory is removed when the function returns.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + scratch.filePath(QStringLiteral("no-bus")));
    QProcess child;
    child.setProcessEnvironment(environment);
    // Merged channels put stderr into the output quoted on failure.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + fullNameOfThisTest()});
    const bool finished = child.waitForFinished(kChildTimeoutMs);
    const std::string output = child.readAll().toStdString();
    EXPECT_TRUE(finished) << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    // A skipped child prints a different summary, so only a real pass of the one test satisfies
    // the parent.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    return true;
}

}  // namespace bms::test
