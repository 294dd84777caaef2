// The simulated DC meters and AC meter module: readings that follow the pack, counters whose
// written halves stick, settings that are stored and acknowledged, and the AC meter's reading
// groups and reports.

#include "ac_meter.h"
#include "bmc_responder.h"
#include "core/codecs.h"
#include "dc_meters.h"
#include "power_devices.h"
#include "telemetry_frames.h"
#include "thermal_items.h"

#include <gtest/gtest.h>

namespace bms::sim {
namespace {

// Builds a request whose word2 defaults to zeros, unlike the all-F default of the line helpers.
CanRequest request(std::uint32_t id, const char* word1, const char* word2 = "00000000") {
    return {id, QString::fromLatin1(word1), QString::fromLatin1(word2)};
}

QString word2Of(const QList<ReplyFrame>& frames) {
    return frames.size() == 1 ? frames.first().word2 : QStringLiteral("<none>");
}

// A total read as the tool reads it: the fraction half, then the whole half.
double totalOf(DcMeterBank& bank, int meter, std::uint32_t address) {
    // The request identifier is kReadingRequest plus the meter index. Word1 is 34 followed by the
    // low six hex digits of the address. The whole half lies four above the fraction half: address
    // 16 reads the fraction at 16 and the whole at 20.
    const std::uint32_t id = DcMeterBank::kReadingRequest + std::uint32_t(meter);
    const auto read = [&](std::uint32_t at) {
        const QByteArray word1 = (QStringLiteral("34") + hex8(at).right(6)).toLatin1();
        return word2Of(bank.answerReadings(meter, request(id, word1.constData())));
    };
    return double(hexToInt(read(address + 4))) + double(hexToFloat(read(address))) / 1000;
}

// Mask 0b110 fits meters 1 and 2, so meter 0 is silent and settingsMeter() is 1. Meter 2 asks on
// 09A210C2 and answers on 09A210D2, echoing word1. Address 0 answers the pack voltage and address
// 4 the meter current, each as a float in word2. A word1 that is not hex gets no answer.
TEST(DcMeterBankTest, FittedMetersAnswerTheirReadingsOnTheirOwnIdentifier) {
    PackModel pack;
    DcMeterBank bank(pack, 0b110);  // meters 1 and 2
    EXPECT_TRUE(bank.answerReadings(0, request(0x09A210C0, "34000000")).isEmpty());
    EXPECT_EQ(bank.settingsMeter(), 1);
    const QList<ReplyFrame> voltage = bank.answerReadings(2, request(0x09A210C2, "34000000"));
    ASSERT_EQ(voltage.size(), 1);
    EXPECT_EQ(voltage.first().id, QStringLiteral("09A210D2"));
    EXPECT_EQ(voltage.first().word1, QStringLiteral("34000000"));
    EXPECT_EQ(hexToFloat(voltage.first().word2), float(pack.packVoltage()));
    EXPECT_EQ(hexToFloat(word2Of(bank.answerReadings(2, request(0x09A210C2, "34000004")))),
              bank.current(2));
    EXPECT_TRUE(bank.answerReadings(2, request(0x09A210C2, "zz000000")).isEmpty());
}

// Before any write, the total at address 8 matches forwardTotalKwh. A one-hour advance (3,600,000
// ms) must move forward plus reverse by more than 1 kWh.
TEST(DcMeterBankTest, TotalsMoveWithThePackAndWrittenHalvesStick) {
    PackModel pack;
    DcMeterBank bank(pack, 0b1);
    EXPECT_NEAR(totalOf(bank, 0, 8), bank.forwardTotalKwh(0), 1e-6);
    const double before = bank.forwardTotalKwh(0) + bank.reverseTotalKwh(0);
    pack.advance(3600 * 1000);
    EXPECT_GT(bank.forwardTotalKwh(0) + bank.reverseTotalKwh(0), before + 1.0);

    // 1234.5 kWh written as fraction (500 Wh) and whole (1234): acknowledged with both words.
    const QList<ReplyFrame> ack =
        bank.answerReadings(0, request(0x09A210C0, "B4000010", "43FA0000"));
    ASSERT_EQ(ack.size(), 1);
    EXPECT_EQ(ack.first().word1, QStringLiteral("B4000010"));
    // Written after the fraction half, so the read at 16 shows both written halves together.
    bank.answerReadings(0, request(0x09A210C0, "B4000014", "000004D2"));
    EXPECT_NEAR(totalOf(bank, 0, 16), 1234.5, 1e-6);

    // Baselines are stored as written.
    bank.answerReadings(0, request(0x09A210C0, "B4000030", "43FA0000"));
    // Only the half at 0x30 was written; the half at 0x34 reads zero, so each half is stored on
    // its own.
    EXPECT_EQ(word2Of(bank.answerReadings(0, request(0x09A210C0, "34000030"))),
              QStringLiteral("43FA0000"));
    EXPECT_EQ(word2Of(bank.answerReadings(0, request(0x09A210C0, "34000034"))),
              QStringLiteral("00000000"));
}

// Settings answer on 09A210DF. Operation 02 reads a setting, 82 writes one and is acknowledged
// with the request's word1, and 01 at address 0 reads 20101. B2 writes a float at address 0A that
// shifts meter 0's current by exactly -1.5, while meter 3 still reads pack current / 4.
TEST(DcMeterBankTest, SettingsAreStoredAndTheZeroOffsetsShiftTheReadings) {
    PackModel pack;
    DcMeterBank bank(pack, 0x7FFF);
    const auto settings = [&](const char* word1, const char* word2 = "00000000") {
        return bank.answerSettings(request(DcMeterBank::kSettingsRequest, word1, word2));
    };
    EXPECT_EQ(settings("0200000E").first().id, QStringLiteral("09A210DF"));
    EXPECT_EQ(hexToFloat(word2Of(settings("0200000E"))), 81.0f);
    EXPECT_EQ(settings("82000004", "05000000").first().word1, QStringLiteral("82000004"));
    EXPECT_EQ(word2Of(settings("02000004")), QStringLiteral("05000000"));
    EXPECT_EQ(word2Of(settings("01000000")), hex8(20101));

    const float current = bank.current(0);
    settings("B200000A", qPrintable(floatWord(-1.5f)));
    EXPECT_EQ(bank.current(0), current - 1.5f);
    EXPECT_EQ(bank.current(3), float(pack.current() / 4));  // only the configured meter
}

// Writing 80000000 to trigger 09A21020 with a group code in word2 answers every reading of that
// group on 09A21030, with operation 33 and the reading's address in word1. Codes 14, 15 and 16
// share 2C and each add one address of its own. Code 07 answers nothing.
TEST(AcMeterModuleTest, TriggersAnswerTheirGroupWithOperation33) {
    PackModel pack;
    AcMeterModule module(pack);
    struct Case {
        const char* code;
        QStringList words1;
    };
    const Case cases[] = {
        {"00000000", {"33000000", "33000004", "33000008", "3300000C"}},
        {"01000000", {"33000010", "33000014", "33000018"}},
        {"02000000", {"3300001C", "33000020", "33000024"}},
        {"03000000", {"33000028"}},
        {"14000000", {"3300002C", "33000030"}},
        {"15000000", {"3300002C", "33000034"}},
        {"16000000", {"3300002C", "33000038"}},
        {"07000000", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        QStringList words1;
        for (const ReplyFrame& frame :
             module.answerTrigger(request(0x09A21020, "80000000", test.code))) {
            EXPECT_EQ(frame.id, QStringLiteral("09A21030"));
            words1.append(frame.word1);
        }
        EXPECT_EQ(words1, test.words1);
    }
    // A read of the trigger register is no trigger.
    EXPECT_TRUE(module.answerTrigger(request(0x09A21020, "00000000", "00000000")).isEmpty());
    // The first power reading of group 0 equals the sum of the other three.
    const QList<ReplyFrame> power = module.group(0);
    EXPECT_FLOAT_EQ(
        hexToFloat(power[0].word2),
        hexToFloat(power[1].word2) + hexToFloat(power[2].word2) + hexToFloat(power[3].word2));
}

// B2 writes on 09A2102F are echoed on 09A2103F. Ratios 2.0 (40000000) and 3.0 (40400000) at
// addresses 06 and 0A make the reading at 2C answer 40C00000, which is 6.0, their product.
TEST(AcMeterModuleTest, RatiosSetTheMultiplierAndTheReportListIsSentUnasked) {
    PackModel pack;
    BmcResponder responder(pack, 1);
    installAcMeter(responder, pack);
    const auto send = [&](const char* id, const char* word1, const char* word2) {
        return responder.respond(
            QStringLiteral("T,00000001,6,%1,%2,%3,\r\n")
                .arg(QLatin1StringView(id), QLatin1StringView(word1), QLatin1StringView(word2)));
    };
    // Counted before a report list is written, so the frames the list adds can be isolated.
    const int summaryOnly = int(responder.respond(QStringLiteral("T,00000001,5,\r\n")).size());
    EXPECT_EQ(send("09A2102F", "B2000006", "40000000").first(),
              QStringLiteral("T,00000001,7,09A2103F,B2000006,40000000,\r\n"));
    send("09A2102F", "B200000A", "40400000");
    const QStringList energy = send("09A21020", "80000000", "14000000");
    ASSERT_EQ(energy.size(), 2);
    EXPECT_EQ(energy.first(), QStringLiteral("T,00000001,7,09A21030,3300002C,40C00000,\r\n"));

    // Address 16 takes the report list. Each later poll then adds four unasked frames, the last
    // being reading 28.
    send("09A2102F", "B2000016", "FF01FF03");
    const QStringList polled = responder.respond(QStringLiteral("T,00000001,5,\r\n"));
    EXPECT_EQ(polled.size(), summaryOnly + 3 + 1);  // voltages and frequency
    EXPECT_TRUE(polled.last().contains(QStringLiteral(",09A21030,33000028,")));
}

// Registers start with seeded values, such as 461C4000 at address 04 on 09A21040 and 4269999A at
// 0B on 09A210A0. An 82 write on 09A0FFF0 is read back by 02. These identifiers answer on id +
// 0x10, except 09A0FFF0, which answers on 09A1FFF1.
TEST(PowerDevicesTest, RegistersAreSeededStoredAndStatusFollowsThePolls) {
    PackModel pack;
    BmcResponder responder(pack, 1);
    installPowerDevices(responder, pack);
    const auto send = [&](const char* id, const char* word1, const char* word2) {
        return responder.respond(
            QStringLiteral("T,00000001,6,%1,%2,%3,\r\n")
                .arg(QLatin1StringView(id), QLatin1StringView(word1), QLatin1StringView(word2)));
    };
    EXPECT_EQ(send("09A21040", "01000004", "00000000"),
              QStringList{"T,00000001,7,09A21050,01000004,461C4000,\r\n"});
    EXPECT_EQ(send("09A0FFF0", "82000000", "05000000"),
              QStringList{"T,00000001,7,09A1FFF1,82000000,05000000,\r\n"});
    EXPECT_EQ(send("09A0FFF0", "02000000", "00000000"),
              QStringList{"T,00000001,7,09A1FFF1,02000000,05000000,\r\n"});
    EXPECT_EQ(send("09A210A0", "0200000B", "00000000"),
              QStringList{"T,00000001,7,09A210B0,0200000B,4269999A,\r\n"});

    EXPECT_EQ(send("09A21000", "00000008", "00000000"),
              QStringList{"T,00000001,7,09A21010,00000008,01000000,\r\n"});

    const auto poll = [&] { return responder.respond(QStringLiteral("T,00000001,5,\r\n")); };
    // One poll carries one frame for each listed status identifier and three on 09A21011.
    const QStringList polled = poll();
    for (const char* status :
         {",09A21051,", ",09A21041,", ",09A21071,", ",09A210B1,", ",09A21012,"})
        EXPECT_EQ(polled.filter(QLatin1StringView(status)).size(), 1) << status;
    EXPECT_EQ(polled.filter(QStringLiteral(",09A21011,")).size(), 3);
    // The insulation monitor reports once it has been started.
    EXPECT_TRUE(polled.filter(QStringLiteral(",09A0FB00,")).isEmpty());
    // The start request itself gets no answer. The report appears only in the next poll, with
    // word1 zero.
    EXPECT_TRUE(send("09A0FAFF", "FFFFFFFF", "FFFFFFFF").isEmpty());
    EXPECT_EQ(poll().filter(QStringLiteral(",09A0FB00,00000000,")).size(), 1);
}

// A reply echoes the first two bytes of word1 and puts AA in the third for a known item. Unknown
// items 07 and 08 get 55 and a zero fourth byte. Writing EC (-20 as a signed byte) to item 01
// through 09A0FE12 changes one channel only; the other channel's item 1 stays 30.
TEST(ThermalItemsTest, ChannelsKeepTheirOwnItems) {
    ThermalItems items;
    const auto answer = [&](std::uint32_t id, const char* word1) {
        const QList<ReplyFrame> frames = items.answer(request(id, word1, "FFFFFFFF"));
        return frames.size() == 1 ? frames.first().id + u',' + frames.first().word1
                                  : QStringLiteral("<none>");
    };
    EXPECT_EQ(answer(0x09A0FE10, "0000FFFF"), QStringLiteral("09A1FE11,0000AA23"));
    EXPECT_EQ(answer(0x09A0FE12, "010100EC"), QStringLiteral("09A1FE13,0101AAEC"));
    EXPECT_EQ(items.value(false, 1), -20);
    EXPECT_EQ(items.value(true, 1), 30);
    EXPECT_EQ(answer(0x09A0FE12, "0007FFFF"), QStringLiteral("09A1FE13,00075500"));
    EXPECT_EQ(answer(0x09A0FE10, "0008FFFF"), QStringLiteral("09A1FE11,00085500"));
}

}  // namespace
}  // namespace bms::sim
