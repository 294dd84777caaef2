// Requests the simulated BMC refuses, leaves unanswered or answers as another board or module,
// as the command line and the in-process API set them.

#include "request_faults.h"
#include "bmc_responder.h"
#include "frame_line.h"
#include "sim_command_line.h"

#include <gtest/gtest.h>

namespace bms::sim {
namespace {

using test::toolLine;

// Parses a rule and fails the test if parsing fails. It then returns a default rule, so the case
// still runs.
RequestRule rule(const char* text) {
    const std::optional<RequestRule> parsed = RequestRule::parse(QString::fromLatin1(text));
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(RequestRule{});
}

// A kind-6 tool line carrying one frame.
QString request(const char* frame) {
    return toolLine(QStringLiteral("6"), QString::fromLatin1(frame));
}

// The kind-7 reply line from the same BMC. The frame passed in already ends in a comma.
QString answer(const char* frame) {
    return QStringLiteral("T,%1,7,%2\r\n")
        .arg(QLatin1StringView(test::kBmcHex), QLatin1StringView(frame));
}

// A module that answers on its request identifier plus 16, as the module windows' devices do.
void fitModule(BmcResponder& responder) {
    // Installs a handler for 09A210C1 that answers on 09A210D1 with the request's words unchanged,
    // so the module faults have a module to act on.
    responder.setHandler(0x09A210C1, [](const CanRequest& request) {
        return QList<ReplyFrame>{{QStringLiteral("09A210D1"), request.word1, request.word2}};
    });
}

// set applies the case's faults to a fresh responder, and expected is the frame the single reply
// line must carry.
struct FaultCase {
    const char* name;
    void (*set)(RequestFaults&);
    const char* request;
    const char* expected;  // nullptr: no answer
};

// Refusal turns the AA status into EE. A rule with a word1 prefix such as /06 matches only
// requests whose word1 starts with it. For a BIC register read the EE goes after the register code
// and the data stays in word2. Answering as board 2 moves 09A12501 to 09A12502, and answering as
// module 2 moves 09A210D1 to 09A210D2.
const FaultCase kFaultCases[] = {
    {"untouched request", [](RequestFaults&) {}, "09A00182,050BB8FF,FFFFFFFF,",
     "09A10183,05AAFFFF,FFFFFFFF,"},
    {"refused selector write", [](RequestFaults& f) { f.refused.append(rule("09A00182")); },
     "09A00182,050BB8FF,FFFFFFFF,", "09A10183,05EEFFFF,FFFFFFFF,"},
    {"refusal of another selector leaves this one",
     [](RequestFaults& f) { f.refused.append(rule("09A00182/06")); }, "09A00182,050BB8FF,FFFFFFFF,",
     "09A10183,05AAFFFF,FFFFFFFF,"},
    {"refused single-parameter write", [](RequestFaults& f) { f.refused.append(rule("09A00106")); },
     "09A00106,02FFFFFF,FFFFFFFF,", "09A10107,EEFFFFFF,FFFFFFFF,"},
    {"refused BIC register read: the status after the code",
     [](RequestFaults& f) { f.refused.append(rule("09A02401/000101")); },
     "09A02401,000101FF,FFFFFFFF,", "09A12501,000101EE,10FFFFFF,"},
    {"silenced request", [](RequestFaults& f) { f.silenced.append(rule("09A00180/05")); },
     "09A00180,05FFFFFF,FFFFFFFF,", nullptr},
    {"BIC register answered by board 2",
     [](RequestFaults& f) {
         f.otherSender.append({rule("09A02401"), 2});
     },
     "09A02401,000101FF,FFFFFFFF,", "09A12502,000101AA,10FFFFFF,"},
    {"module 1 answered as module 2",
     [](RequestFaults& f) {
         f.otherSender.append({rule("09A210C1"), 2});
     },
     "09A210C1,34000000,00000000,", "09A210D2,34000000,00000000,"},
};

// Each case builds its own pack and responder, so the rules of one case never reach another.
TEST(SimRequestFaults, RefuseSilenceOrAnswerAsAnotherSender) {
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.name);
        const PackModel pack;
        BmcResponder responder(pack, kDefaultBmcNumber);
        fitModule(responder);
        c.set(responder.requestFaults());
        // A null expected means the responder must return no line at all.
        const QStringList expected = c.expected ? QStringList{answer(c.expected)} : QStringList{};
        EXPECT_EQ(responder.respond(request(c.request)), expected);
    }
}

TEST(SimRequestFaults, AWriteStoredChangedIsAcknowledgedAndReadsBackChanged) {
    const PackModel pack;
    BmcResponder responder(pack, kDefaultBmcNumber);
    // The rule acknowledges the write as usual but stores a changed value. Its /05 prefix limits
    // this to selector 05.
    responder.requestFaults().storedChanged.append(rule("09A00182/05"));
    EXPECT_EQ(responder.respond(request("09A00182,050BB8FF,FFFFFFFF,")),
              QStringList{answer("09A10183,05AAFFFF,FFFFFFFF,")});
    // 0x0CB8: the high byte of 3000 mV kept one higher.
    EXPECT_EQ(responder.respond(request("09A00180,05FFFFFF,FFFFFFFF,")),
              QStringList{answer("09A10181,050CB8FF,FFFFFFFF,")});
    // Another selector is kept as sent.
    responder.respond(request("09A00182,040BB8FF,FFFFFFFF,"));
    EXPECT_EQ(responder.respond(request("09A00180,04FFFFFF,FFFFFFFF,")),
              QStringList{answer("09A10181,040BB8FF,FFFFFFFF,")});
}

TEST(SimRequestFaults, TheCommandLineSetsTheRules) {
    // Each option takes an identifier with an optional /prefix, and --answer-as adds =sender.
    // Rules keep their command-line order, and lower-case hex such as 09a00106 is accepted.
    const CommandLine line = parseCommandLine(
        QStringLiteral("bmc-sim direct --refuse 09A00182/05 --refuse 09a00106 --no-answer "
                       "09A00180 --answer-as 09A02401=2 --store-changed 09A00182/05")
            .split(u' '),
        {});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.message.toStdString();
    const RequestFaults& faults = line.options.requestFaults;
    ASSERT_EQ(faults.refused.size(), 2);
    EXPECT_EQ(faults.refused[0].id, 0x09A00182u);
    EXPECT_EQ(faults.refused[0].word1Prefix, QStringLiteral("05"));
    EXPECT_EQ(faults.refused[1].id, 0x09A00106u);
    EXPECT_TRUE(faults.refused[1].word1Prefix.isEmpty());
    ASSERT_EQ(faults.silenced.size(), 1);
    EXPECT_EQ(faults.silenced[0].id, 0x09A00180u);
    ASSERT_EQ(faults.otherSender.size(), 1);
    EXPECT_EQ(faults.otherSender[0].request.id, 0x09A02401u);
    EXPECT_EQ(faults.otherSender[0].sender, 2);
    ASSERT_EQ(faults.storedChanged.size(), 1);
    EXPECT_EQ(faults.storedChanged[0].word1Prefix, QStringLiteral("05"));

    // Each of these makes parsing fail with a message: seven hex digits, an empty or non-hex
    // prefix, a non-hex identifier, a missing, 256 or non-numeric sender, and a one-digit
    // identifier.
    for (const char* bad : {"--refuse 09A0018", "--refuse 09A00182/", "--refuse 09A00182/0G",
                            "--no-answer XYZ", "--answer-as 09A02401", "--answer-as 09A02401=256",
                            "--answer-as 09A02401=x", "--store-changed 1"}) {
        SCOPED_TRACE(bad);
        const CommandLine failed = parseCommandLine(
            (QStringLiteral("bmc-sim direct ") + QLatin1StringView(bad)).split(u' '), {});
        EXPECT_EQ(failed.action, CommandLine::Action::Fail);
        EXPECT_FALSE(failed.message.isEmpty());
    }
}

}  // namespace
}  // namespace bms::sim
