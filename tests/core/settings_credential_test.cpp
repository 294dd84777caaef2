// The protected credential store itself: a real secret service in the test session, and none.

#include "core/credential_store.h"
#include "settings_keyring.h"
#include "support/programs.h"

#include <gtest/gtest.h>

namespace bms {
namespace {

// SetUp skips or fails the test when no store answers, and TearDown then does nothing. Otherwise
// TearDown stores an empty password, which removes this test's entry so none is left for later
// runs.
class CredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override { test::requireCredentialStore(); }
    void TearDown() override {
        if (IsSkipped()) return;
        store.store(QString());
        EXPECT_TRUE(answers.waitStored());
    }

    // The answer to a fresh load, as a new run of the tool would see it.
    std::string passwordInTheStore() {
        // A second store on the same service and key, with its own spies, so the answer comes from
        // the store and not from the writer's state. A timeout or an unavailable answer with no
        // load gives "<no answer>".
        CredentialStore reader(test::kTestCredentialService, test::credentialKeyOfThisTest());
        test::CredentialAnswers read(reader);
        reader.load();
        if (!read.waitLoaded() || read.loaded.isEmpty()) return "<no answer>";
        return read.loaded.constLast().at(0).toString().toStdString();
    }

    CredentialStore store{test::kTestCredentialService, test::credentialKeyOfThisTest()};
    test::CredentialAnswers answers{store};
};

TEST_F(CredentialStoreTest, KeepsThePasswordAsGiven) {
    // A comma, a space, a newline and a non-ASCII letter must all come back unchanged.
    store.store(QStringLiteral("pä,ss word\n1"));
    ASSERT_TRUE(answers.waitStored());
    EXPECT_EQ(answers.stored.constLast().at(0).toBool(), true);
    EXPECT_EQ(passwordInTheStore(), "pä,ss word\n1");
    EXPECT_TRUE(answers.unavailable.isEmpty());
}

TEST_F(CredentialStoreTest, AnEmptyPasswordRemovesTheEntry) {
    EXPECT_EQ(passwordInTheStore(), "");  // nothing stored is an answer, not a failure

    store.store(QStringLiteral("x"));
    ASSERT_TRUE(answers.waitStored());
    for (int round = 0; round < 2; ++round) {  // removing what is not there succeeds too
        SCOPED_TRACE(round);
        store.store(QString());
        ASSERT_TRUE(answers.waitStored());
        EXPECT_EQ(answers.stored.constLast().at(0).toBool(), true);
        EXPECT_EQ(passwordInTheStore(), "");
    }
    EXPECT_TRUE(answers.unavailable.isEmpty());
}

TEST(CredentialStoreWithoutBusTest, EveryOperationReportsTheStoreUnavailable) {
    if (test::onWindows())
        GTEST_SKIP() << "Windows' Credential Manager cannot be taken away from a process";
    // In the parent process this reruns the test in a child with no session bus and returns. The
    // child, marked by its environment, goes on below.
    if (test::passedInChildWithoutStore()) return;
    CredentialStore store(test::kTestCredentialService, test::credentialKeyOfThisTest());
    test::CredentialAnswers answers(store);

    store.load();
    ASSERT_TRUE(answers.waitLoaded());
    EXPECT_TRUE(answers.loaded.isEmpty());
    EXPECT_EQ(answers.unavailable.size(), 1);

    for (const QString& password : {QStringLiteral("x"), QString()}) {
        SCOPED_TRACE(password.toStdString());
        store.store(password);
        ASSERT_TRUE(answers.waitStored());
        EXPECT_EQ(answers.stored.constLast().at(0).toBool(), false);
    }
    // One unavailable comes from the load and one from each of the two stores.
    EXPECT_EQ(answers.unavailable.size(), 3);
}

}  // namespace
}  // namespace bms
