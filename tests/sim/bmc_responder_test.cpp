// The BMC's answers, decoded the way the tool decodes them and compared with the pack,
// whose extremes the test finds on its own from the cells.

#include "bmc_responder.h"
#include "frame_line.h"

#include <gtest/gtest.h>

#include <QHash>

#include <cmath>

namespace bms::sim {
namespace {

using test::parseFrameLine;
using test::toolLine;

// A value with its 1-based BIC and channel position.
struct Channel {
    int value;
    int bic;
    int index;
};

// The first highest and first lowest of value(bic, index), in BIC then channel order.
template <typename Value>
std::pair<Channel, Channel> bruteExtremes(int bics, int perBic, Value value) {
    // Strict comparisons keep the first position on ties. If every cell held the same voltage,
    // both extremes would stay at BIC 1, channel 1.
    Channel high{value(1, 1), 1, 1};
    Channel low = high;
    for (int bic = 1; bic <= bics; ++bic) {
        for (int index = 1; index <= perBic; ++index) {
            const int v = value(bic, index);
            if (v > high.value) high = {v, bic, index};
            if (v < low.value) low = {v, bic, index};
        }
    }
    return {high, low};
}

// One pack setup and how long it runs before the checks.
struct Scenario {
    const char* name;
    PackConfig config;
    // Each simulated minute is one advance of 60,000 ms.
    int minutes;    // simulated before the poll
    bool charging;  // what the pack does by then, so that both time estimates are covered
};

// Names the scenario in test names instead of dumping its bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// pack_ is declared before responder_, so it is built first and the responder is given an already
// built pack.
class BmcResponderAnswers : public ::testing::TestWithParam<Scenario> {
protected:
    BmcResponderAnswers() : pack_(GetParam().config), responder_(pack_, kDefaultBmcNumber) {
        // For example, DefaultPackCharging makes 120 calls before any test body runs.
        for (int minute = 0; minute < GetParam().minutes; ++minute) pack_.advance(60'000);
    }

    // The decoded frames of the answer to one line, by identifier.
    QHash<QString, test::FrameFields> answer(const QString& line) {
        // Frames with the same identifier overwrite each other here, so a duplicate would show
        // only as a smaller count.
        QHash<QString, test::FrameFields> frames;
        for (const QString& reply : responder_.respond(line)) {
            const auto frame = parseFrameLine(reply);
            // A line that does not parse fails the test but is skipped, so the remaining frames
            // are still checked.
            EXPECT_TRUE(frame) << reply.toStdString();
            if (!frame) continue;
            EXPECT_EQ(frame->bmc, QLatin1StringView(test::kBmcHex));
            frames.insert(frame->id, *frame);
        }
        return frames;
    }

    // Sends kind 6 with both words FFFFFFFF and expects exactly one answer. With none, a default
    // FrameFields lets the caller's checks fail rather than reading an empty hash.
    test::FrameFields read(const char* requestId) {
        const auto frames = answer(
            toolLine(QStringLiteral("6"),
                     QStringLiteral("%1,FFFFFFFF,FFFFFFFF,").arg(QLatin1StringView(requestId))));
        EXPECT_EQ(frames.size(), 1);
        return frames.isEmpty() ? test::FrameFields{} : *frames.begin();
    }

    int cellCount() const { return pack_.bicCount() * pack_.cellsPerBic(); }
    std::pair<Channel, Channel> cellExtremes() const {
        return bruteExtremes(pack_.bicCount(), pack_.cellsPerBic(),
                             [this](int b, int c) { return pack_.cellMillivolts(b, c); });
    }
    std::pair<Channel, Channel> sensorExtremes() const {
        return bruteExtremes(pack_.bicCount(), pack_.sensorsPerBic(),
                             [this](int b, int s) { return pack_.sensorCelsius(b, s); });
    }
    std::pair<Channel, Channel> boardExtremes() const {
        return bruteExtremes(pack_.bicCount(), 1,
                             [this](int b, int) { return pack_.boardCelsius(b); });
    }

    PackModel pack_;
    BmcResponder responder_;
};

// The raw lines are checked in order: the i-th must carry 09A1000 followed by i+1, so 09A10001
// through 09A10006.
TEST_P(BmcResponderAnswers, StatusPollAnswersTheSixSummaryFramesInOrder) {
    const QStringList lines = responder_.respond(toolLine(QStringLiteral("5")));
    ASSERT_EQ(lines.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto frame = parseFrameLine(lines[i]);
        ASSERT_TRUE(frame) << lines[i].toStdString();
        EXPECT_EQ(frame->id, QStringLiteral("09A1000%1").arg(i + 1));
    }
}

TEST_P(BmcResponderAnswers, SummaryFramesDecodeToThePack) {
    // The scenario's charging flag must match the pack, or the time-estimate checks would cover
    // the wrong branch.
    ASSERT_EQ(pack_.charging(), GetParam().charging) << "scenario premise";
    const auto frames = answer(toolLine(QStringLiteral("5")));
    ASSERT_EQ(frames.size(), 6);

    const auto& limitsIn = frames[QStringLiteral("09A10001")];
    EXPECT_EQ(hexToFloat(limitsIn.word1), static_cast<float>(pack_.chargeCurrentLimit()));
    // Voltage limits are 3.55 V and 2.80 V per cell times the cell count; for example, 16 cells
    // give 56.8 and 44.8.
    EXPECT_FLOAT_EQ(hexToFloat(limitsIn.word2), 3.55f * cellCount());
    const auto& limitsOut = frames[QStringLiteral("09A10002")];
    EXPECT_EQ(hexToFloat(limitsOut.word1), static_cast<float>(pack_.dischargeCurrentLimit()));
    EXPECT_FLOAT_EQ(hexToFloat(limitsOut.word2), 2.80f * cellCount());

    // The millivolts are summed as an integer and converted to volts once, so the expected value
    // carries no accumulated rounding.
    long long sumMv = 0;
    for (int bic = 1; bic <= pack_.bicCount(); ++bic) {
        for (int cell = 1; cell <= pack_.cellsPerBic(); ++cell)
            sumMv += pack_.cellMillivolts(bic, cell);
    }
    const auto& power = frames[QStringLiteral("09A10003")];
    EXPECT_EQ(hexToFloat(power.word2), static_cast<float>(sumMv / 1000.0));
    EXPECT_EQ(hexToFloat(power.word1), static_cast<float>(pack_.current()));

    const auto& status = frames[QStringLiteral("09A10004")];
    // Bytes 0 and 1 form a 16-bit word. Bit 15 is the contactor, bits 10 to 14 stay clear, and
    // bits 0 to 9 carry the SOC in permille, which can reach 1023 but must not pass 1000.
    const int statusBits = status.byte(0) << 8 | status.byte(1);
    EXPECT_EQ(statusBits & 0x8000, 0x8000) << "contactor closed";
    EXPECT_EQ(statusBits & 0x7C00, 0) << "unused bits clear";
    EXPECT_EQ(statusBits & 0x3FF, pack_.socPermille());
    EXPECT_LE(statusBits & 0x3FF, 1000);
    const auto [highCell, lowCell] = cellExtremes();
    // Characters 4 to 7 of word 1 are bytes 2 and 3, the highest cell's millivolts. Characters 0
    // to 3 of word 2 are bytes 4 and 5, the lowest cell's.
    EXPECT_EQ(hexToInt(status.word1.mid(4, 4)), highCell.value);
    EXPECT_EQ(hexToInt(status.word2.mid(0, 4)), lowCell.value);
    const auto [highSensor, lowSensor] = sensorExtremes();
    // Bytes 6 and 7 are read signed, so temperatures below zero compare correctly.
    EXPECT_EQ(status.signedByte(6), highSensor.value);
    EXPECT_EQ(status.signedByte(7), lowSensor.value);

    const auto& temperatures = frames[QStringLiteral("09A10005")];
    EXPECT_EQ(hexToInt(temperatures.word1.left(4)), responder_.alarms().faultWord());
    EXPECT_EQ(temperatures.signedByte(2), pack_.hostCelsius());
    const auto [hotBoard, coldBoard] = boardExtremes();
    EXPECT_EQ(temperatures.signedByte(3), hotBoard.value);
    EXPECT_EQ(temperatures.signedByte(4), coldBoard.value);
    // Bytes 5 and 6 form the estimate. Bit 14 is set when the pack has a time to the end, bits 0
    // to 13 give the minutes, and bit 15 is set while charging; 0xC05A is 90 minutes to the end of
    // a charge.
    const int estimate = temperatures.byte(5) << 8 | temperatures.byte(6);
    const auto minutes = pack_.minutesToEnd();
    EXPECT_EQ((estimate & 0x4000) != 0, minutes.has_value());
    if (minutes) {
        EXPECT_EQ(estimate & 0x3FFF, *minutes);
        EXPECT_EQ((estimate & 0x8000) != 0, pack_.charging());
    }
    // Byte 7 holds the supply voltage in tenths above 6.5 V: 55 gives (55 + 65) / 10 = 12.0 V. The
    // 0.05 tolerance allows for the rounding to tenths.
    EXPECT_NEAR((temperatures.byte(7) + 65) / 10.0, pack_.supplyVoltage(), 0.05);

    const auto& energy = frames[QStringLiteral("09A10006")];
    EXPECT_EQ(hexToFloat(energy.word1), static_cast<float>(pack_.reportedChargeableKwh()));
    EXPECT_EQ(hexToFloat(energy.word2), static_cast<float>(pack_.reportedDischargeableKwh()));
}

// Each on-demand read is answered on its request identifier plus 0x10001, with the unused bytes
// filled with FF.
TEST_P(BmcResponderAnswers, OnDemandReadsDecodeToThePack) {
    const auto version = read("09A00012");
    EXPECT_EQ(version.id, QStringLiteral("09A10013"));
    EXPECT_EQ(hexToInt(version.word1), pack_.firmwareVersion());
    EXPECT_EQ(version.word2, QStringLiteral("FFFFFFFF"));

    const auto energy = read("09A00020");
    EXPECT_EQ(energy.id, QStringLiteral("09A10021"));
    EXPECT_EQ(hexToFloat(energy.word1), static_cast<float>(pack_.remainingEnergyKwh()));
    EXPECT_GT(hexToFloat(energy.word1), 0.0f);

    const auto positions = read("09A00042");
    EXPECT_EQ(positions.id, QStringLiteral("09A10043"));
    const auto [highCell, lowCell] = cellExtremes();
    const auto [highSensor, lowSensor] = sensorExtremes();
    // Byte pairs of BIC and channel for the highest cell, lowest cell, highest sensor and lowest
    // sensor. Each is the first found in BIC-then-channel order.
    const int expected[8] = {highCell.bic,   highCell.index,   lowCell.bic,   lowCell.index,
                             highSensor.bic, highSensor.index, lowSensor.bic, lowSensor.index};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(positions.byte(n), expected[n]) << "byte " << n;

    const auto boards = read("09A00044");
    EXPECT_EQ(boards.id, QStringLiteral("09A10045"));
    const auto [hotBoard, coldBoard] = boardExtremes();
    EXPECT_EQ(boards.byte(0), hotBoard.bic);
    EXPECT_EQ(boards.byte(1), coldBoard.bic);
    // Only bytes 0 and 1 are used, and the remaining six are FF.
    EXPECT_EQ(boards.word1.mid(4) + boards.word2, QStringLiteral("FFFFFFFFFFFF"));

    const auto count = read("09A00100");
    EXPECT_EQ(count.id, QStringLiteral("09A10101"));
    EXPECT_EQ(count.byte(0), pack_.bicCount());
    // One byte holds the BIC count, followed by seven bytes of FF.
    EXPECT_EQ(count.word1.mid(2) + count.word2, QStringLiteral("FFFFFFFFFFFFFF"));
}

// Many ties (whole degrees, a single cell) test the first-position rule as well.
const Scenario kScenarios[] = {
    {"DefaultPackAtStart", {}, 0, false},
    {"DefaultPackCharging", {}, 120, true},
    {"OneCellOneSensor", {1, 1, 1, 7}, 30, false},
    {"LargePack", {12, 24, 8, 99}, 300, true},
    {"NearlyEmpty", {4, 16, 8, 5, 100.0, 0.01}, 1, true},
};

// Instances are named by the scenario's name field, for example
// Packs/BmcResponderAnswers.SummaryFramesDecodeToThePack/LargePack.
INSTANTIATE_TEST_SUITE_P(Packs, BmcResponderAnswers, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Kind 1 is answered with kind 2 and a single field 1, on the responder's own number 075BCD15.
TEST(BmcResponder, HelloIsAnsweredWithKindTwo) {
    const PackModel pack;
    const BmcResponder responder(pack, kDefaultBmcNumber);
    EXPECT_EQ(responder.respond(toolLine(QStringLiteral("1"))),
              QStringList{QStringLiteral("T,075BCD15,2,1,\r\n")});
}

// The three inputs differ in line end and hex case. All three get the same upper-case reply ending
// in CR LF.
TEST(BmcResponder, AnswersLinesWithOrWithoutLineEndAndInEitherHexCase) {
    const PackModel pack;
    const BmcResponder responder(pack, kDefaultBmcNumber);
    const QString expected = QStringLiteral("T,075BCD15,7,09A10101,04FFFFFF,FFFFFFFF,\r\n");
    for (const char* line : {"T,075BCD15,6,09A00100,FFFFFFFF,FFFFFFFF,\r\n",
                             "T,075BCD15,6,09A00100,FFFFFFFF,FFFFFFFF,",
                             "T,075bcd15,6,09a00100,ffffffff,ffffffff,\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(responder.respond(QString::fromLatin1(line)), QStringList{expected});
    }
}

// On a direct link the BMC is the only one there: it answers with its own number whatever
// number was asked, which is how the tool learns it.
TEST(BmcResponder, AnswersAnyNumberWithItsOwn) {
    const PackModel pack;
    const BmcResponder responder(pack, kDefaultBmcNumber);
    EXPECT_EQ(responder.respond(QStringLiteral("T,00000000,6,09A00100,FFFFFFFF,FFFFFFFF,\r\n")),
              QStringList{QStringLiteral("T,075BCD15,7,09A10101,04FFFFFF,FFFFFFFF,\r\n")});
}

// Each line must give no reply and exactly one log message. The log function is the optional third
// constructor argument.
TEST(BmcResponder, IgnoresAndLogsLinesItCannotAnswer) {
    const char* const lines[] = {
        "T,075BCD15,6,09A00998,FFFFFFFF,FFFFFFFF,\r\n",  // unknown request
        "T,075BCD15,6,09A0010,FFFFFFFF,FFFFFFFF,\r\n",   // short identifier
        "T,075BCD15,6,\r\n",                             // no identifier
        "T,075BCD15,9,\r\n",                             // unknown kind
        "T,075BCD15,S5,\r\n",                            // a relay kind
        "X,075BCD15,5,\r\n",                             // not a gateway line
        "\r\n",
    };
    const PackModel pack;
    QStringList log;
    const BmcResponder responder(pack, kDefaultBmcNumber,
                                 [&log](const QString& message) { log.append(message); });
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        log.clear();
        EXPECT_TRUE(responder.respond(QString::fromLatin1(line)).isEmpty());
        EXPECT_EQ(log.size(), 1);
    }
}

// setHandler keys on the numeric identifier. The lower-case word in the request comes back
// upper-case in the reply line.
TEST(BmcResponder, AHandlerAddedForARequestAnswersIt) {
    const PackModel pack;
    BmcResponder responder(pack, kDefaultBmcNumber);
    responder.setHandler(0x09A01002, [](const CanRequest& request) {
        return QList<ReplyFrame>{{QStringLiteral("09A11003"), request.word1, request.word2}};
    });
    EXPECT_EQ(responder.respond(
                  toolLine(QStringLiteral("6"), QStringLiteral("09A01002,0102ffff,FFFFFFFF,"))),
              QStringList{QStringLiteral("T,075BCD15,7,09A11003,0102FFFF,FFFFFFFF,\r\n")});
}

}  // namespace
}  // namespace bms::sim
