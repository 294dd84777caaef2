// The relay's login state machine and the password words it reads.

#include "relay_session.h"
#include "frame_line.h"
#include "password_words.h"

#include <gtest/gtest.h>

namespace bms::sim {
namespace {

using test::toolLine;

// A password and the three hex words expected for it.
struct PasswordCase {
    const char* password;
    const char* words[3];
};

// The first byte of word 1 is the length, the characters follow, and the remaining bytes are
// padded with 30. An empty password still gives three words. "00" shows that only the length byte
// tells the password's own zeros apart from the padding.
TEST(PasswordWords, EncodeLengthAndCodesPaddedWithTheCharacterZero) {
    const PasswordCase cases[] = {
        {"", {"00303030", "30303030", "30303030"}},
        {"abc", {"03616263", "30303030", "30303030"}},
        {"ABCDEFGHIJK", {"0B414243", "44454647", "48494A4B"}},
        {"00", {"02303030", "30303030", "30303030"}},
    };
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.password);
        const QStringList words{QLatin1StringView(c.words[0]), QLatin1StringView(c.words[1]),
                                QLatin1StringView(c.words[2])};
        EXPECT_EQ(passwordWords(QLatin1StringView(c.password)), words);
        // Decoding must give back the exact password, the empty one included.
        EXPECT_EQ(decodePasswordWords(words), QString(QLatin1StringView(c.password)));
    }
}

// A length of 12 is refused although 11 is accepted above. So are a word of seven digits, a
// non-hex digit and only two words, and decode returns no value for each.
TEST(PasswordWords, DecodingRejectsWordsThatCannotCarryAPassword) {
    const QStringList cases[] = {
        {"0C414243", "44454647", "48494A4B"},  // length 12
        {"03616263", "3030303", "30303030"},   // short word
        {"03616263", "3030303G", "30303030"},  // not hex
        {"03616263", "30303030"},              // two words
    };
    for (const QStringList& words : cases) {
        SCOPED_TRACE(words.join(u',').toStdString());
        EXPECT_FALSE(decodePasswordWords(words));
    }
}

// The payload a tool line expects: the words joined by commas, with a trailing comma.
QString wordsPayload(const QString& password) {
    return passwordWords(password).join(u',') + u',';
}

class RelaySessionTest : public ::testing::Test {
protected:
    // The responder's log callback appends each message to log_. Tests count those messages to see
    // that ignored lines are still noted once each.
    RelaySessionTest()
        : responder_(pack_, kDefaultBmcNumber, [this](const QString& m) { log_.append(m); }) {}

    SessionReply send(RelaySession& session, const QString& kind, const QString& payload = {}) {
        return session.handleLine(toolLine(kind, payload));
    }
    SessionReply login(RelaySession& session, const QString& password) {
        return send(session, QStringLiteral("SC"), wordsPayload(password));
    }

    // Members are initialised in declaration order, so pack_ and log_ exist before responder_ uses
    // them, and session_ is built last, on responder_ and password_.
    const PackModel pack_;
    QStringList log_;
    BmcResponder responder_;
    // A password change accepted by a session shows up in password_, and sessions built from it
    // later check against the new value.
    QString password_ = QStringLiteral("s3cret");
    RelaySession session_{responder_, password_};
};

// Hello is acknowledged with kind S2, and B asks for the password.
const QString kAck = QStringLiteral("T,075BCD15,S2,\r\n");
const QString kAskPassword = QStringLiteral("T,075BCD15,B,\r\n");
// A read of the BIC-count block in payload form.
const QString kBicCountRequest = QStringLiteral("09A00100,FFFFFFFF,FFFFFFFF,");

// Before login, S1 gets both the acknowledgement and the password request. After login it gets
// only the acknowledgement. SC with the right words returns D,1 and keeps the connection open.
TEST_F(RelaySessionTest, HelloIsAcknowledgedAndAsksForThePasswordUntilLoggedIn) {
    EXPECT_EQ(send(session_, QStringLiteral("S1")).lines, (QStringList{kAck, kAskPassword}));
    const SessionReply accepted = login(session_, password_);
    EXPECT_EQ(accepted.lines, QStringList{QStringLiteral("T,075BCD15,D,1,\r\n")});
    EXPECT_FALSE(accepted.closeAfterReply);
    EXPECT_TRUE(session_.serving());
    EXPECT_EQ(send(session_, QStringLiteral("S1")).lines, QStringList{kAck});
}

// Before login, S5, S6 and SE get no reply and keep the connection open, but each leaves one log
// entry. The SE attempt must not change the password.
TEST_F(RelaySessionTest, BmcKindsAndPasswordChangeAreIgnoredBeforeLogin) {
    const std::pair<const char*, QString> lines[] = {
        {"S5", {}},
        {"S6", kBicCountRequest},
        {"SE", wordsPayload(QStringLiteral("other"))},
    };
    for (const auto& [kind, payload] : lines) {
        SCOPED_TRACE(kind);
        log_.clear();
        const SessionReply reply = send(session_, QLatin1StringView(kind), payload);
        EXPECT_TRUE(reply.lines.isEmpty());
        EXPECT_FALSE(reply.closeAfterReply);
        EXPECT_EQ(log_.size(), 1);
    }
    EXPECT_EQ(password_, QStringLiteral("s3cret"));
    EXPECT_FALSE(session_.serving());
}

// After login, S5 answers with the responder's summary lines. S6 forwards its frame to the BMC,
// which answers as kind 7 with 04, the default pack's BIC count.
TEST_F(RelaySessionTest, AfterLoginTheBmcKindsReachTheBmc) {
    login(session_, password_);
    EXPECT_EQ(send(session_, QStringLiteral("S5")).lines, responder_.summaryLines());
    EXPECT_EQ(send(session_, QStringLiteral("S6"), kBicCountRequest).lines,
              QStringList{QStringLiteral("T,075BCD15,7,09A10101,04FFFFFF,FFFFFFFF,\r\n")});
}

TEST_F(RelaySessionTest, WrongPasswordIsRejectedAndClosesTheConnection) {
    // A prefix of the password, a different case, an extra character and the empty password each
    // get D,0 and close the connection. Each uses a new session, so one rejection cannot affect
    // the next.
    for (const char* wrong : {"s3cre", "S3CRET", "s3cret0", ""}) {
        SCOPED_TRACE(wrong);
        RelaySession session(responder_, password_);
        const SessionReply rejected = login(session, QLatin1StringView(wrong));
        EXPECT_EQ(rejected.lines, QStringList{QStringLiteral("T,075BCD15,D,0,\r\n")});
        EXPECT_TRUE(rejected.closeAfterReply);
        EXPECT_FALSE(session.serving());
    }
}

// F,1 confirms the change.
TEST_F(RelaySessionTest, PasswordChangeHoldsForLaterLogins) {
    login(session_, password_);
    EXPECT_EQ(send(session_, QStringLiteral("SE"), wordsPayload(QStringLiteral("n3w"))).lines,
              QStringList{QStringLiteral("T,075BCD15,F,1,\r\n")});

    RelaySession withOld(responder_, password_);
    // The old password is now rejected, as the close flag shows.
    EXPECT_TRUE(login(withOld, QStringLiteral("s3cret")).closeAfterReply);
    RelaySession withNew(responder_, password_);
    EXPECT_EQ(login(withNew, QStringLiteral("n3w")).lines,
              QStringList{QStringLiteral("T,075BCD15,D,1,\r\n")});
}

// An empty password, words claiming 12 characters and a single word each get F,0 and leave
// password_ as it was.
TEST_F(RelaySessionTest, PasswordChangeToNothingOrToUnreadableWordsFails) {
    login(session_, password_);
    const QString payloads[] = {wordsPayload(QString()),
                                QStringLiteral("0C414243,44454647,48494A4B,"),
                                QStringLiteral("03616263,")};
    for (const QString& payload : payloads) {
        SCOPED_TRACE(payload.toStdString());
        EXPECT_EQ(send(session_, QStringLiteral("SE"), payload).lines,
                  QStringList{QStringLiteral("T,075BCD15,F,0,\r\n")});
        EXPECT_EQ(password_, QStringLiteral("s3cret"));
    }
}

// Lines for BMC 075BCD16 and kinds without the S prefix get no reply and leave the session not
// serving. After login they are still ignored.
TEST_F(RelaySessionTest, IgnoresOtherBmcNumbersAndUnprefixedKinds) {
    const QString lines[] = {
        QStringLiteral("T,075BCD16,S1,\r\n"),
        QStringLiteral("T,075BCD16,SC,") + wordsPayload(password_) + QStringLiteral("\r\n"),
        toolLine(QStringLiteral("5")),
        toolLine(QStringLiteral("C"), wordsPayload(password_)),
    };
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(session_.handleLine(line).lines.isEmpty());
    }
    EXPECT_FALSE(session_.serving());
    login(session_, password_);
    EXPECT_TRUE(session_.handleLine(QStringLiteral("T,075BCD16,S5,\r\n")).lines.isEmpty());
    EXPECT_TRUE(session_.handleLine(toolLine(QStringLiteral("5"))).lines.isEmpty());
}

}  // namespace
}  // namespace bms::sim
