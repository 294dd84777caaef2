// What the simulated BMC raises and counts: the fault and warning bits of the summary, the
// heating and cooling module's status, the retry-start acknowledgement and the record
// counters with their clears, read back the way the tool reads them.

#include "bmc_responder.h"
#include "frame_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace bms::sim {
namespace {

using test::parseFrameLine;
using test::toolLine;

// Fixture around one pack and its responder. Its helpers build tool lines addressed to 075BCD15
// and return only well-formed kind 7 answers, failing the test for any other.
class BmcFramesTest : public ::testing::Test {
protected:
    // The config is a parameter so derived fixtures can fit extra hardware. Members are built in
    // declaration order, pack before responder.
    explicit BmcFramesTest(PackConfig config = {})
        : pack_(config), responder_(pack_, kDefaultBmcNumber) {}

    QList<test::FrameFields> answer(const QString& line) const {
        QList<test::FrameFields> frames;
        for (const QString& reply : responder_.respond(line)) {
            const auto frame = parseFrameLine(reply);
            EXPECT_TRUE(frame) << reply.toStdString();
            if (frame) frames.append(*frame);
        }
        return frames;
    }
    // A kind 6 request carrying the identifier as eight hex digits, word1 as given and word2 all
    // F.
    QList<test::FrameFields> request(std::uint32_t id, const char* word1 = "FFFFFFFF") const {
        return answer(toolLine(QStringLiteral("6"),
                               hex8(id) + u',' + QLatin1StringView(word1) + ",FFFFFFFF,"));
    }
    // A kind 5 line with no payload is the poll, which the responder answers with its summary
    // frames.
    QList<test::FrameFields> poll() const { return answer(toolLine(QStringLiteral("5"))); }
    // The fault and warning bits are the first two bytes of word1 of frame 09A10005 in the poll
    // answer. If that frame is missing, a failure is recorded and an empty string returned.
    QString faultBytes() const {
        for (const test::FrameFields& frame : poll())
            if (frame.id == QStringLiteral("09A10005")) return frame.word1.left(4);
        ADD_FAILURE() << "no 09A10005 in the poll answer";
        return {};
    }

    PackModel pack_;
    BmcResponder responder_;
};

// The same seed gives the same fault word at every step, while seed 99 must differ at some step.
// Over 200 steps of 10 s (2000 s) at least four distinct words must appear, 0 among them. Each
// step compares the polled bytes with alarms() before advancing.
TEST_F(BmcFramesTest, FaultBitsFollowTheSeedOverTheRun) {
    PackModel twin(pack_.config());
    BmcResponder twinResponder(twin, kDefaultBmcNumber);
    PackConfig otherConfig = pack_.config();
    otherConfig.seed = 99;
    PackModel other(otherConfig);
    BmcResponder otherResponder(other, kDefaultBmcNumber);

    std::set<std::uint16_t> seen;
    bool differsFromOtherSeed = false;
    for (int step = 0; step < 200; ++step) {
        const std::uint16_t word = responder_.alarms().faultWord();
        EXPECT_EQ(faultBytes(), hex4(word)) << step;
        EXPECT_EQ(twinResponder.alarms().faultWord(), word) << step;
        differsFromOtherSeed |= otherResponder.alarms().faultWord() != word;
        seen.insert(word);
        // All three models advance together, so the comparison stays step for step.
        for (PackModel* model : {&pack_, &twin, &other}) model->advance(10'000);
    }
    EXPECT_GE(seen.size(), 4u) << "the bits change over the run";
    EXPECT_TRUE(seen.contains(0)) << "quiet spells";
    EXPECT_TRUE(differsFromOtherSeed);
}

// A forced word holds across 600 s of model time. Releasing it with nullopt hands back to the
// schedule, which cannot raise 8102, so the summary must change.
TEST_F(BmcFramesTest, ForcedBitsStandUntilReleased) {
    responder_.alarms().forceFaultWord(0x8102);
    EXPECT_EQ(faultBytes(), QStringLiteral("8102"));
    pack_.advance(600'000);
    EXPECT_EQ(faultBytes(), QStringLiteral("8102"));
    responder_.alarms().forceFaultWord(std::nullopt);
    // The schedule raises at most one fault and one warning at a time.
    EXPECT_NE(faultBytes(), QStringLiteral("8102"));
    EXPECT_EQ(faultBytes(), hex4(responder_.alarms().faultWord()));
}

// Retry start 09A0001E with first byte 01 is answered once, on 09A1001F, echoing 01 with AA as the
// second byte.
TEST_F(BmcFramesTest, RetryStartIsAcknowledged) {
    const auto frames = request(0x09A0001E, "01FFFFFF");
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].id, QStringLiteral("09A1001F"));
    EXPECT_EQ(frames[0].word1.left(4), QStringLiteral("01AA"));
}

// The same frames with PackConfig::thermalModule set, so polls carry the module's status frame.
class ThermalModuleTest : public BmcFramesTest {
protected:
    static PackConfig withModule() {
        PackConfig config;
        config.thermalModule = true;
        return config;
    }
    ThermalModuleTest() : BmcFramesTest(withModule()) {}
};

// Without a module a poll answers six frames; with one it answers seven. The seventh, 09A1FE0F,
// carries thermalStatus() in byte 0 using only the low three bits. Over 60 one-minute steps the
// bits 0x06 take 0, 2 and 4 but never 6; forcing both then shows 06.
TEST_F(ThermalModuleTest, StatusFollowsTheSummaryOnlyWithAModule) {
    PackModel bare;
    BmcResponder bareResponder(bare, kDefaultBmcNumber);
    EXPECT_EQ(bareResponder.respond(toolLine(QStringLiteral("5"))).size(), 6);

    std::set<int> statuses;
    for (int minute = 0; minute < 60; ++minute) {
        const auto frames = poll();
        // ASSERT ends the test on a short answer, since frames[6] would otherwise be out of range.
        ASSERT_EQ(frames.size(), 7);
        EXPECT_EQ(frames[6].id, QStringLiteral("09A1FE0F"));
        EXPECT_EQ(frames[6].byte(0), responder_.alarms().thermalStatus());
        EXPECT_EQ(frames[6].byte(0) & ~0x07, 0) << "only the fault, cooling and heating bits";
        statuses.insert(frames[6].byte(0) & 0x06);
        pack_.advance(60'000);
    }
    EXPECT_EQ(statuses, (std::set<int>{0, 2, 4})) << "idle, cooling and heating spells";

    responder_.alarms().forceThermalStatus(kThermalHeating | kThermalCooling);
    EXPECT_EQ(poll()[6].word1, QStringLiteral("06FFFFFF"));
}

// Requests, answers and the counter each row reads.
struct CounterCase {
    // Read request identifier. The answer comes on read + 0x10001.
    std::uint32_t read;
    std::uint32_t clear;  // 0: a lifetime counter
    Counter counter;
    // Energy counters answer whole kWh in word1 and the remainder in Wh as a float in word2. Time
    // counters leave word2 all F.
    bool energy;
};

// Reads step by 2 from 09A00022 to 09A0003E, and each subtotal's clear is its read + 2.
constexpr CounterCase kCounterCases[] = {
    {0x09A00022, 0, Counter::CurrentRunSeconds, false},
    {0x09A00024, 0, Counter::TotalRunSeconds, false},
    {0x09A00026, 0x09A00028, Counter::RunSubtotal1, false},
    {0x09A0002A, 0x09A0002C, Counter::RunSubtotal2, false},
    {0x09A0002E, 0, Counter::TotalChargedKwh, true},
    {0x09A00030, 0x09A00032, Counter::ChargedSubtotal1, true},
    {0x09A00034, 0x09A00036, Counter::ChargedSubtotal2, true},
    {0x09A00038, 0, Counter::TotalDischargedKwh, true},
    {0x09A0003A, 0x09A0003C, Counter::DischargedSubtotal1, true},
    {0x09A0003E, 0x09A00040, Counter::DischargedSubtotal2, true},
};

class RecordCountersTest : public BmcFramesTest {
protected:
    // The value as the tool decodes the answer.
    double readBack(const CounterCase& c) const {
        // Any reply count other than one, or a wrong identifier, fails the test. No reply gives
        // NaN, so the caller's comparison fails too.
        const auto frames = request(c.read);
        EXPECT_EQ(frames.size(), 1);
        if (frames.isEmpty()) return NAN;
        EXPECT_EQ(frames[0].id, hex8(c.read + 0x10001));
        const auto whole = static_cast<double>(hexToInt(frames[0].word1));
        if (!c.energy) {
            EXPECT_EQ(frames[0].word2, QStringLiteral("FFFFFFFF"));
            return whole;
        }
        // Example: word1 1234 and word2 500.0 give 1234 + 500 / 1000 = 1234.5 kWh.
        return whole + static_cast<double>(hexToFloat(frames[0].word2)) / 1000.0;
    }
    double value(Counter counter) const { return responder_.records().value(counter); }
};

// After 90.5 s each read agrees with RecordCounters. Time counters are truncated to whole seconds
// (90.5 reads 90); energy must match within 1e-6 kWh.
TEST_F(RecordCountersTest, EveryReadAnswersItsCounter) {
    pack_.advance(90'500);
    for (const CounterCase& c : kCounterCases) {
        SCOPED_TRACE(hex8(c.read).toStdString());
        const double expected = value(c.counter);
        // The remainder travels as a single in Wh: a micro-kWh is well within its precision.
        if (c.energy)
            EXPECT_NEAR(readBack(c), expected, 1e-6);
        else
            EXPECT_EQ(readBack(c), std::floor(expected));
        EXPECT_GE(expected, 0.0);
    }
    EXPECT_EQ(value(Counter::CurrentRunSeconds), 90.5);
    // The lifetime time counter already exceeds a million seconds before this run.
    EXPECT_GT(value(Counter::TotalRunSeconds), 1e6) << "a history before this run";
}

// A start of 0.1 makes the pack charge and 0.6 makes it discharge, which the ASSERT checks. After
// 60 s every time counter grows by 60, the energy counters of the current's direction grow by the
// energy computed below, and the other direction's counters do not move.
TEST(RecordCountersGrowthTest, CountersGrowWithTheRunInTheDirectionOfTheCurrent) {
    for (const bool charging : {false, true}) {
        SCOPED_TRACE(charging ? "charging" : "discharging");
        PackConfig config;
        config.initialSoc = charging ? 0.1 : 0.6;
        PackModel pack(config);
        RecordCounters counters(pack);
        std::map<Counter, double> before;
        for (const CounterCase& c : kCounterCases) before[c.counter] = counters.value(c.counter);

        pack.advance(60'000);
        ASSERT_EQ(pack.charging(), charging) << "scenario premise";
        // Volts times amps times 60 s gives joules, and 3.6e6 J make one kWh. The 1e-9 tolerance
        // requires the counters to grow by exactly this value, computed from readings taken after
        // the advance.
        const double kwh = pack.packVoltage() * std::abs(pack.current()) * 60.0 / 3.6e6;
        const double charged = charging ? kwh : 0.0;
        const double discharged = charging ? 0.0 : kwh;
        const std::pair<Counter, double> growth[] = {
            {Counter::CurrentRunSeconds, 60.0},
            {Counter::TotalRunSeconds, 60.0},
            {Counter::RunSubtotal1, 60.0},
            {Counter::RunSubtotal2, 60.0},
            {Counter::TotalChargedKwh, charged},
            {Counter::ChargedSubtotal1, charged},
            {Counter::ChargedSubtotal2, charged},
            {Counter::TotalDischargedKwh, discharged},
            {Counter::DischargedSubtotal1, discharged},
            {Counter::DischargedSubtotal2, discharged},
        };
        for (const auto& [counter, by] : growth)
            EXPECT_NEAR(counters.value(counter) - before[counter], by, 1e-9)
                << static_cast<int>(counter);
    }
}

// Each subtotal is cleared in turn. The clear is acknowledged with AA on clear + 0x10001, the
// subtotal then reads 0, and every other counter keeps its snapshot. Model time does not advance
// between clears, so each snapshot stays exact.
TEST_F(RecordCountersTest, ClearingASubtotalAcknowledgesAndRestartsOnlyIt) {
    pack_.advance(30'000);
    for (const CounterCase& c : kCounterCases) {
        if (!c.clear) continue;
        SCOPED_TRACE(hex8(c.clear).toStdString());
        std::map<Counter, double> before;
        for (const CounterCase& other : kCounterCases) before[other.counter] = value(other.counter);
        // A counter already at zero could not show the clear, so the 30 s advance must move every
        // clearable counter.
        ASSERT_GT(before[c.counter], 0.0);

        const auto ack = request(c.clear);
        ASSERT_EQ(ack.size(), 1);
        EXPECT_EQ(ack[0].id, hex8(c.clear + 0x10001));
        EXPECT_EQ(ack[0].byteText(0), QStringLiteral("AA"));

        EXPECT_EQ(readBack(c), 0.0);
        for (const CounterCase& other : kCounterCases) {
            if (other.counter == c.counter) continue;
            EXPECT_EQ(value(other.counter), before[other.counter])
                << hex8(other.read).toStdString();
        }
    }
}

}  // namespace
}  // namespace bms::sim
