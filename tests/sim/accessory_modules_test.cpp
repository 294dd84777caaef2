// The simulated accessory modules as the BMC passes them on: register answers on the request
// id plus one, sensor readings after a status poll when the sensors are fitted, position
// reports while a report runs, and the logger's clock as last set.

#include "accessory_modules.h"
#include "frame_line.h"

#include <gtest/gtest.h>

namespace bms::sim {
namespace {

using test::parseFrameLine;
using test::toolLine;

// Builds a pack, with or without environment sensors, and a responder for the default BMC number.
// The helpers reduce the responder's lines to "ID,WORD1,WORD2" strings.
class AccessoryModulesTest : public ::testing::Test {
protected:
    // sensors is false by default; FittedSensorsTest passes true.
    explicit AccessoryModulesTest(bool sensors = false) {
        PackConfig config;
        config.environmentSensors = sensors;
        pack = std::make_unique<PackModel>(config);
        responder = std::make_unique<BmcResponder>(*pack, kDefaultBmcNumber);
    }
    // The frames answering one CAN request or a status poll, as "ID,WORD1,WORD2".
    QStringList frames(const QString& kind, const QString& payload = {}) {
        // Lines that parseFrameLine rejects are dropped rather than failing the test.
        QStringList shown;
        for (const QString& line : responder->respond(toolLine(kind, payload)))
            if (const auto frame = parseFrameLine(line))
                shown.append(frame->id + u',' + frame->word1 + u',' + frame->word2);
        return shown;
    }
    // Kind 6 carries the three fields, each followed by a comma.
    QStringList request(const char* id, const char* word1, const char* word2) {
        return frames(QStringLiteral("6"), QStringLiteral("%1,%2,%3,").arg(id, word1, word2));
    }
    // Kind 5 is the status poll, whose summary frames start with 09A1. What remains is output that
    // was not asked for, such as position reports or sensor readings.
    QStringList unasked() {
        QStringList extra;
        for (const QString& frame : frames(QStringLiteral("5")))
            if (!frame.startsWith(QStringLiteral("09A1"))) extra.append(frame);
        return extra;
    }

    std::unique_ptr<PackModel> pack;
    std::unique_ptr<BmcResponder> responder;
};

// Each answer's identifier is the request's plus one: 09A2000E is answered on 09A2000F.
TEST_F(AccessoryModulesTest, ModulesAnswerTheirRegistersOnTheRequestIdPlusOne) {
    EXPECT_EQ(request("09A2000E", "82000004", "2A000000"),
              QStringList{"09A2000F,82000004,2A000000"});
    // As these pairs show, a first byte with the top bit set (0x82) writes word 2, and the same
    // register without it (0x02) reads. The read returns the stored 2A000000, not the zero it
    // sent.
    EXPECT_EQ(request("09A2000E", "02000004", "00000000"),
              QStringList{"09A2000F,02000004,2A000000"});
    EXPECT_EQ(request("09A2000E", "00000010", "00000000"),
              QStringList{"09A2000F,00000010,18FF50E5"});
    EXPECT_EQ(request("09A20010", "B0000030", "FFFFFFFF"),
              QStringList{"09A20011,B0000030,FFFFFFFF"});
    EXPECT_EQ(request("09A20014", "01000000", "00000000"),
              QStringList{"09A20015,01000000,000000C9"});
    // The WiFi port as text, and a word written and read back.
    EXPECT_EQ(request("20000000", "32000060", "00000000"),
              QStringList{"20000001,32000060,31303030"});
    // The lower-case word written is answered in upper case, and the read with 32000000 returns
    // it.
    EXPECT_EQ(request("20000000", "B2000000", "d6d0cec4"),
              QStringList{"20000001,B2000000,D6D0CEC4"});
    EXPECT_EQ(request("20000000", "32000000", "00000000"),
              QStringList{"20000001,32000000,D6D0CEC4"});
}

// There are no reports before the command. Afterwards each poll yields the three report frames
// until "1000FFFF" stops them, and the stop itself has no answer.
TEST_F(AccessoryModulesTest, PositionReportsRunFromTheCommandUntilTheStop) {
    EXPECT_TRUE(unasked().isEmpty());
    const QStringList first = request("09A20016", "10FFFFFF", "FFFFFFFF");
    ASSERT_EQ(first.size(), 3);
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("09A20017,1080")));
    EXPECT_TRUE(first[1].startsWith(QStringLiteral("09A20017,118008B6,")));
    EXPECT_TRUE(first[2].startsWith(QStringLiteral("09A20017,12802C5C,")));
    // A poll while the report runs adds exactly the three report frames.
    EXPECT_EQ(unasked().size(), 3);
    EXPECT_TRUE(request("09A20016", "1000FFFF", "FFFFFFFF").isEmpty());
    EXPECT_TRUE(unasked().isEmpty());
}

// The B0 requests set the two clock words and the 30 requests read them back. Only the first byte
// of the time word may have moved by the second read.
TEST_F(AccessoryModulesTest, TheLoggerClockRunsFromWhatWasSet) {
    EXPECT_EQ(request("09A21102", "B0000004", "05140619"),
              QStringList{"09A21103,B0000004,05140619"});
    EXPECT_EQ(request("09A21102", "30000004", "00000000"),
              QStringList{"09A21103,30000004,05140619"});
    EXPECT_EQ(request("09A21102", "B0000000", "1E2D0D00"),
              QStringList{"09A21103,B0000000,1E2D0D00"});
    const QStringList time = request("09A21102", "30000000", "00000000");
    ASSERT_EQ(time.size(), 1);
    EXPECT_TRUE(time[0].endsWith(QStringLiteral("2D0D00"))) << time[0].toStdString();  // 13:45
}

class FittedSensorsTest : public AccessoryModulesTest {
protected:
    FittedSensorsTest() : AccessoryModulesTest(true) {}
};

// A start number of 04 makes the four readings carry 4 to 7 in word 1. Two polls in a row must
// give different values.
TEST_F(FittedSensorsTest, SensorsFromTheStartNumberReportAfterEachPoll) {
    request("09A20014", "82000000", "04000000");
    const QStringList readings = unasked();
    ASSERT_EQ(readings.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(
            readings[i].startsWith(QStringLiteral("09A20015,0000000") + QString::number(4 + i)))
            << readings[i].toStdString();
    EXPECT_NE(unasked(), readings);  // the values move
}

}  // namespace
}  // namespace bms::sim
