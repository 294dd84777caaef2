#pragma once

// Support for tests of the protected credential store. They use their own service and one key
// per test, so that tests running side by side, and the user's real password, never meet.

#include <QSignalSpy>
#include <QString>

#include "core/credential_store.h"

namespace bms {
class MainWindow;
}

namespace bms::test {

inline const QString kTestCredentialService = QStringLiteral("bms-tool-tests");

// The key of the running test.
QString credentialKeyOfThisTest();

// Every answer of one credential store.
struct CredentialAnswers {
    explicit CredentialAnswers(CredentialStore& store);
    // Wait for the answer to the operation just started: the password or "unavailable" for
    // a load, "stored" for a store.
    bool waitLoaded();
    bool waitStored();
    // Wait until a load has been answered since these answers were first recorded (at once
    // when one already was): for a load started before anyone could wait for it.
    bool waitLoadAnswered();

    QSignalSpy loaded;
    QSignalSpy unavailable;
    QSignalSpy stored;
};

// The store a main window made for its own password. It reads the password as the window is
// built, so its answer is still to come when the constructor returns.
CredentialStore& credentialsOf(MainWindow& window);

// For the SetUp of tests that need a reachable store: without one the test is skipped, or
// fails when BMS_REQUIRE_KEYRING=1 (the project's test script sets it).
void requireCredentialStore();

// Tests of life without a store begin with `if (passedInChildWithoutStore()) return;`. In the
// normal run it runs the calling test again in a child process whose session bus does not
// exist, checks that the child passed and returns true; in the child it returns false and the
// test goes on with its checks.
bool passedInChildWithoutStore();

}  // namespace bms::test
