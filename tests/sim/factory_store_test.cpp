// The simulated BMC's factory side: the number and counters written after the factory prefix
// are kept and acknowledged, and each BIC keeps its reference voltage and the cell voltages
// it was given.

#include "bmc_responder.h"
#include "frame_line.h"
#include "sim_command_line.h"

#include <gtest/gtest.h>

namespace bms::sim {
namespace {

// Fixture with one pack model and one responder answering as kDefaultBmcNumber. store() reads the
// factory state of that same responder, so a test sees what its earlier requests wrote.
class FactoryStoreTest : public ::testing::Test {
protected:
    // Sends one kind 6 request addressed to 075BCD15 and reduces each answer to "id,word1,word2".
    // An answer that is not a well-formed kind 7 frame line fails the test and is left out, so a
    // bad reply shows as both a failure and a shorter list.
    QStringList ask(const BmcResponder& bmc, const char* id, const char* word1,
                    const char* word2 = "FFFFFFFF") {
        QStringList frames;
        const QString line =
            QStringLiteral("T,075BCD15,6,%1,%2,%3,\r\n")
                .arg(QLatin1StringView(id), QLatin1StringView(word1), QLatin1StringView(word2));
        for (const QString& answer : bmc.respond(line)) {
            const auto fields = test::parseFrameLine(answer);
            EXPECT_TRUE(fields) << answer.toStdString();
            if (fields) frames << fields->id + u',' + fields->word1 + u',' + fields->word2;
        }
        return frames;
    }
    // Shortcut to the fixture's own responder. The other overload lets a test address a responder
    // built with another factory prefix.
    QStringList ask(const char* id, const char* word1, const char* word2 = "FFFFFFFF") {
        return ask(responder, id, word1, word2);
    }
    const FactoryStore& store() const { return responder.factory(); }

    // pack is declared before responder, so it is constructed first; the responder is built from
    // it.
    PackModel pack{PackConfig{3, 14, 7}};
    BmcResponder responder{pack, kDefaultBmcNumber};
};

// Each write goes to an even identifier under the default prefix and is acknowledged on that
// identifier plus 0x10001 (09A03000 to 09A13001), with AA as the first byte. As the checks below
// trace, 075BCD16 is 123456790, 00008CA0 is 36000, and 000003E8 with float 3F000000 gives 1000 and
// 0.5.
TEST_F(FactoryStoreTest, CountersAreKeptAndAcknowledgedOnTheBmcAnswerIds) {
    EXPECT_FALSE(store().counters().bmcNumber);
    EXPECT_EQ(ask("09A03000", "075BCD16"), QStringList{"09A13001,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(ask("09A03002", "00008CA0"), QStringList{"09A13003,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(ask("09A03004", "000003E8", "3F000000"), QStringList{"09A13005,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(ask("09A03006", "00000007", "3E800000"), QStringList{"09A13007,AAFFFFFF,FFFFFFFF"});
    const FactoryCounters& counters = store().counters();
    EXPECT_EQ(counters.bmcNumber, std::optional<std::uint32_t>(123456790));
    EXPECT_EQ(counters.workingTime, 36000u);
    EXPECT_EQ(counters.chargeWhole, 1000u);
    EXPECT_EQ(counters.chargeFraction, 0.5f);
    EXPECT_EQ(counters.dischargeWhole, 7u);
    EXPECT_EQ(counters.dischargeFraction, 0.25f);
    // The BMC goes on answering as the number it was started with.
    EXPECT_EQ(responder.bmcNumber(), kDefaultBmcNumber);
}

// The fourth constructor argument sets the prefix to 0x0AB0FE; the third is passed empty. Under
// the default prefix this responder answers nothing, while under its own prefix 0AB0FE02 is
// acknowledged on 0AB0FE02 + 0x10001 = 0AB1FE03.
TEST_F(FactoryStoreTest, AnotherPrefixMovesTheCounterRequests) {
    BmcResponder other{pack, kDefaultBmcNumber, {}, 0x0AB0FE};
    EXPECT_TRUE(ask(other, "09A03002", "00000005").isEmpty());
    EXPECT_EQ(ask(other, "0AB0FE02", "00000005"), QStringList{"0AB1FE03,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(other.factory().counters().workingTime, 5u);
}

// The last two hex digits of 09A02Cnn and 09A02Enn pick the BIC. A read on 2C answers on 2D with
// the reference in the first four hex digits of word1. A write on 2E is acknowledged on 2F with
// AA, or with 55 when refused.
TEST_F(FactoryStoreTest, EachBicKeepsItsReferenceAndTheCellVoltagesGiven) {
    // The starting reference is taken from the store rather than a constant. The neighbour's value
    // is kept to show afterwards that only BIC 2 changed.
    const int before = store().bic(2).referenceMv;
    const int neighbour = store().bic(1).referenceMv;
    EXPECT_EQ(ask("09A02C02", "FFFFFFFF"),
              QStringList{"09A12D02," + hex4(before) + "0000,FFFFFFFF"});
    // First byte 00 writes the reference. 09C4 is 2500 mV, which both the store and the next read
    // then return.
    EXPECT_EQ(ask("09A02E02", "0009C4FF"), QStringList{"09A12F02,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(store().bic(2).referenceMv, 2500);
    EXPECT_EQ(store().bic(1).referenceMv, neighbour);
    EXPECT_EQ(ask("09A02C02", "FFFFFFFF"), QStringList{"09A12D02,09C40000,FFFFFFFF"});

    // First byte 01 sets one cell: 0CE4 is 3300 mV and the last byte 0D is cell 13, giving
    // measuredMv {13: 3300}.
    EXPECT_EQ(ask("09A02E03", "010CE40D"), QStringList{"09A12F03,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(store().bic(3).measuredMv, (std::map<int, int>{{13, 3300}}));
    // A cell the board does not have, and a method it does not know.
    EXPECT_EQ(ask("09A02E03", "010CE40E"), QStringList{"09A12F03,55FFFFFF,FFFFFFFF"});
    // Both refusals, cell 0E and method 02, answer 55 and leave the map at its single entry.
    EXPECT_EQ(ask("09A02E03", "020CE400"), QStringList{"09A12F03,55FFFFFF,FFFFFFFF"});
    EXPECT_EQ(store().bic(3).measuredMv.size(), 1u);
    // Boards that are not fitted do not answer.
    EXPECT_TRUE(ask("09A02C04", "FFFFFFFF").isEmpty());
    // BIC 04 and BIC 00 lie outside the fitted boards, so neither a read nor a write there gets
    // any answer.
    EXPECT_TRUE(ask("09A02E00", "0009C4FF").isEmpty());
}

// The value must be exactly six hex digits, in either case. Five or seven digits, a 0x prefix or a
// non-hex digit turns the run into a refusal. Without the option the default prefix applies.
TEST(SimFactoryPrefixOption, SixHexDigitsOrTheRunIsRefused) {
    const struct {
        const char* value;
        std::optional<std::uint32_t> prefix;
    } cases[] = {
        {"09A030", 0x09A030},      {"0ab0fe", 0x0AB0FE},     {"09A03", std::nullopt},
        {"09A0300", std::nullopt}, {"0x1234", std::nullopt}, {"09A0G0", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        const CommandLine line =
            parseCommandLine({QStringLiteral("bmc-sim"), QStringLiteral("direct"),
                              QStringLiteral("--factory-prefix"), QString::fromLatin1(test.value)},
                             {});
        // Run is expected exactly when a prefix is expected. On a mismatch, the parser's message
        // is printed to show why the value was refused or taken.
        EXPECT_EQ(line.action == CommandLine::Action::Run, test.prefix.has_value())
            << line.message.toStdString();
        if (test.prefix) {
            EXPECT_EQ(line.options.factoryPrefix, *test.prefix);
        }
    }
    EXPECT_EQ(parseCommandLine({QStringLiteral("bmc-sim"), QStringLiteral("direct")}, {})
                  .options.factoryPrefix,
              kDefaultFactoryPrefix);
}

}  // namespace
}  // namespace bms::sim
