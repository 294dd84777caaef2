// The simulated BMC's parameters: reads answer what is stored, writes store and acknowledge,
// refuse or stay silent as told, and the BICs answer their registers by address.

#include "bmc_responder.h"
#include "frame_line.h"

#include <gtest/gtest.h>

namespace bms::sim {
namespace {

// A fresh fixture is built for every test, so a pack, a responder and a parameter store changed by
// one test never reach another.
class ParameterStoreTest : public ::testing::Test {
protected:
    // The frames answering one request, as "ID,WORD1,WORD2".
    QStringList ask(const char* id, const char* word1, const char* word2 = "FFFFFFFF") {
        QStringList frames;
        // The request is sent as a kind-6 tool line to BMC 075BCD15. Every answer line must parse
        // as a frame, or the test fails, and only parsed frames are collected. An empty list
        // therefore means the responder stayed silent.
        const QString line =
            QStringLiteral("T,075BCD15,6,%1,%2,%3,\r\n")
                .arg(QLatin1StringView(id), QLatin1StringView(word1), QLatin1StringView(word2));
        // Each whole reply line is cut down to its identifier and two words, so cases compare
        // short strings instead of full lines with prefixes and line ends.
        for (const QString& answer : responder.respond(line)) {
            const auto fields = test::parseFrameLine(answer);
            EXPECT_TRUE(fields) << answer.toStdString();
            if (fields) frames << fields->id + u',' + fields->word1 + u',' + fields->word2;
        }
        return frames;
    }
    ParameterStore& store() { return responder.parameters(); }

    // The values reappear in the store's first reads: 3 as the BIC count read at 09A00100, 14 (0E)
    // as a BIC's cell count, 200.0 as the capacity, and 0x0010 and 10203 (0x27DB) in BIC register
    // reads.
    PackModel pack{PackConfig{3, 14, 7, 1, 200.0, 0.5, 10203, 0x0010, 0x02}};
    // The responder answers from the pack, and its parameter store is reached through store() for
    // direct checks.
    BmcResponder responder{pack, kDefaultBmcNumber};
};

TEST_F(ParameterStoreTest, WritesAreStoredAndReadBackInEveryBlockForm) {
    // Each case holds a read request, a write request, and the one frame expected for each.
    struct Case {
        const char* read;
        const char* readWord1;
        const char* write;
        const char* writeWord1;
        const char* writeWord2;
        QStringList acknowledged;
        QStringList readBack;
    };
    // Some blocks carry a selector byte in word1 and some do not. A write is acknowledged with the
    // selector followed by AA, or AA alone for a plain block, and word2 is FFFFFFFF. The read then
    // returns word1 and word2 exactly as written, as with 438C0000 in word2 for 09A00132.
    const Case cases[] = {
        {"09A00180",
         "05FFFFFF",
         "09A00182",
         "050BB8FF",
         "FFFFFFFF",
         {"09A10183,05AAFFFF,FFFFFFFF"},
         {"09A10181,050BB8FF,FFFFFFFF"}},
        {"09A00174",
         "FFFFFFFF",
         "09A00176",
         "1068FFFF",
         "FFFFFFFF",
         {"09A10177,AAFFFFFF,FFFFFFFF"},
         {"09A10175,1068FFFF,FFFFFFFF"}},
        {"09A00190",
         "0BFFFFFF",
         "09A00192",
         "0BF6FFFF",
         "FFFFFFFF",
         {"09A10193,0BAAFFFF,FFFFFFFF"},
         {"09A10191,0BF6FFFF,FFFFFFFF"}},
        {"09A00130",
         "03FFFFFF",
         "09A00132",
         "03FFFFFF",
         "438C0000",
         {"09A10133,03AAFFFF,FFFFFFFF"},
         {"09A10131,03FFFFFF,438C0000"}},
        {"09A00160",
         "01FFFFFF",
         "09A00162",
         "0101FFFF",
         "FFFFFFFF",
         {"09A10163,01AAFFFF,FFFFFFFF"},
         {"09A10161,0101FFFF,FFFFFFFF"}},
        {"09A0012C",
         "FFFFFFFF",
         "09A0012E",
         "07FFFFFF",
         "FFFFFFFF",
         {"09A1012F,AAFFFFFF,FFFFFFFF"},
         {"09A1012D,07FFFFFF,FFFFFFFF"}},
        {"09A00100",
         "FFFFFFFF",
         "09A00102",
         "05FFFFFF",
         "FFFFFFFF",
         {"09A10103,AAFFFFFF,FFFFFFFF"},
         {"09A10101,05FFFFFF,FFFFFFFF"}},
    };
    // The write runs before its read, so the read proves the value was stored. All cases share one
    // fixture, so later cases see earlier writes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        EXPECT_EQ(ask(c.write, c.writeWord1, c.writeWord2), c.acknowledged);
        EXPECT_EQ(ask(c.read, c.readWord1), c.readBack);
    }
    // The 09A00102 case wrote 05 into the block read at 09A00100, and the store reports it as the
    // installed BIC count.
    EXPECT_EQ(store().installedBicCount(), 5);
    // Selectors the BMC does not keep are not answered.
    EXPECT_TRUE(ask("09A00180", "08FFFFFF").isEmpty());
    // The same holds for a write: selector 07 on 09A00162 gets no acknowledgement.
    EXPECT_TRUE(ask("09A00162", "07FFFFFF").isEmpty());
}

// These reads run before any write, so they show what the store took from the fixture's pack.
TEST_F(ParameterStoreTest, StartsWithTheSettingsOfItsPack) {
    EXPECT_EQ(ask("09A00100", "FFFFFFFF"), QStringList{"09A10101,03FFFFFF,FFFFFFFF"});
    const auto capacity = ask("09A00130", "00FFFFFF");
    ASSERT_EQ(capacity.size(), 1);
    // Section 2 is word2, after the identifier and word1, and its eight digits are the bits of a
    // float.
    EXPECT_EQ(hexToFloat(capacity[0].section(u',', 2)), 200.0f);
    const auto cells = ask("09A02402", "000101FF");  // BIC 2
    // Word1 names a BIC register in three bytes. The answer puts AA in its last byte and carries
    // the value in word2: 0E is 14 cells.
    EXPECT_EQ(cells, QStringList{"09A12502,000101AA,0EFFFFFF"});
    EXPECT_EQ(ask("09A02400", "000200FF"), QStringList{"09A12500,000200AA,0010FFFF"});
    // These two register reads return 0x0010 and 0x27DB (10203), both given to the fixture's
    // PackConfig.
    EXPECT_EQ(ask("09A02400", "000000FF"), QStringList{"09A12500,000000AA,000027DB"});
}

TEST_F(ParameterStoreTest, RefusedAndSilentWritesChangeNothing) {
    // Under Refuse, writes are answered with 55 where Accept puts AA. The 09A0001E request is
    // refused the same way, so setting mode stays off.
    store().setWriteAnswer(WriteAnswer::Refuse);
    EXPECT_EQ(ask("09A00182", "000E42FF"), QStringList{"09A10183,0055FFFF,FFFFFFFF"});
    EXPECT_EQ(ask("09A0001E", "00FFFFFF"), QStringList{"09A1001F,0055FFFF,FFFFFFFF"});
    EXPECT_FALSE(store().settingMode());
    // Under Silent no frame comes back at all. As with Refuse, the 0E42 write does not reach the
    // store.
    store().setWriteAnswer(WriteAnswer::Silent);
    EXPECT_TRUE(ask("09A00182", "000E42FF").isEmpty());
    EXPECT_TRUE(ask("09A00046", "022CFFFF").isEmpty());
    EXPECT_EQ(store().field(0x09A00180, 0), QStringLiteral("0E10"));  // 3600 still
    // Back under Accept, 09A0001E is acknowledged and turns setting mode on. The 09A00046 write of
    // 022C is then stored and read as 556 tenths (0x022C = 556).
    store().setWriteAnswer(WriteAnswer::Accept);
    EXPECT_EQ(ask("09A0001E", "00FFFFFF"), QStringList{"09A1001F,00AAFFFF,FFFFFFFF"});
    EXPECT_TRUE(store().settingMode());
    EXPECT_EQ(ask("09A00046", "022CFFFF"), QStringList{"09A10047,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(store().socTenths(), 556);
    // The retry start keeps its answer on the same identifier.
    EXPECT_EQ(ask("09A0001E", "01FFFFFF"), QStringList{"09A1001F,01AAFFFF,FFFFFFFF"});
}

// A setting changed behind the tool's back is what the next read answers; a block or selector
// the BMC does not keep, or a field of another width, is not taken.
TEST_F(ParameterStoreTest, SettingsChangedDirectlyAreWhatReadsAnswer) {
    // The settings are indexed by block identifier and field index. The copy taken here gets only
    // the one accepted change, so the equality check below proves that the three rejected setField
    // calls left no trace.
    const ParameterStore::Settings before = store().settings();
    // setField returns whether it took the value. The next read shows EC after the 01 selector.
    EXPECT_TRUE(store().setField(0x09A00190, 1, QStringLiteral("EC")));
    EXPECT_EQ(ask("09A00190", "01FFFFFF"), QStringList{"09A10191,01ECFFFF,FFFFFFFF"});
    // Each of these is refused: field index 12, a four-digit value for field 2, and block
    // 09A0FA20.
    EXPECT_FALSE(store().setField(0x09A00190, 12, QStringLiteral("00")));
    EXPECT_FALSE(store().setField(0x09A00190, 2, QStringLiteral("0000")));
    EXPECT_FALSE(store().setField(0x09A0FA20, 0, QStringLiteral("00000000")));
    ParameterStore::Settings expected = before;
    expected[{0x09A00190, 1}] = QStringLiteral("EC");
    EXPECT_EQ(store().settings(), expected);
}

TEST_F(ParameterStoreTest, CalibrationsMoveTheRangeAndZeroPointsAreKept) {
    // 800 kΩ over 10 kΩ on 5 V: 405 V.
    EXPECT_EQ(ask("09A00118", "FFFFFFFF"), QStringList{"09A10119,43CA8000,FFFFFFFF"});
    // Writing the float 0x3F8CCCCD (about 1.1) with selector 01 to 09A0011A scales the range read
    // at 09A00118: 405 × 1.1 = 445.5.
    EXPECT_EQ(ask("09A0011A", "01FFFFFF", "3F8CCCCD"), QStringList{"09A1011B,AAFFFFFF,FFFFFFFF"});
    const auto range = ask("09A00118", "FFFFFFFF");
    ASSERT_EQ(range.size(), 1);
    // The range comes back in word1 as float bits, hence section 1 alone.
    EXPECT_NEAR(hexToFloat(range[0].section(u',', 1, 1)), 445.5f, 0.01f);
    // A new absolute scale: 0.6 A/mV on 50 mV, 30 A.
    EXPECT_EQ(ask("09A0011E", "00FFFFFF", "3A7001E1"), QStringList{"09A1011F,AAFFFFFF,FFFFFFFF"});
    const auto current = ask("09A0011C", "FFFFFFFF");
    ASSERT_EQ(current.size(), 1);
    EXPECT_NEAR(hexToFloat(current[0].section(u',', 1, 1)), 30.0f, 0.001f);

    // The value at 09A0FA1C starts at 0x8000. Writing 7530 with selector 01 through 09A0FA1E
    // replaces it, and the next read shows 7530.
    EXPECT_EQ(ask("09A0FA1C", "FFFFFFFF"), QStringList{"09A1FA1D,8000FFFF,FFFFFFFF"});
    EXPECT_EQ(ask("09A0FA1E", "017530FF"), QStringList{"09A1FA1F,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(ask("09A0FA1C", "FFFFFFFF"), QStringList{"09A1FA1D,7530FFFF,FFFFFFFF"});
    // Under Refuse, the 09A00122 write gets 55, and the value at 09A00120 keeps its starting 8000.
    store().setWriteAnswer(WriteAnswer::Refuse);
    EXPECT_EQ(ask("09A00122", "00FFFFFF"), QStringList{"09A10123,55FFFFFF,FFFFFFFF"});
    EXPECT_EQ(ask("09A00120", "FFFFFFFF"), QStringList{"09A10121,8000FFFF,FFFFFFFF"});
}

TEST_F(ParameterStoreTest, BicsAnswerByTheirAddress) {
    // 09A02000 reads back 01. Writing 09 to 09A02200 sets BIC 1's address to 9.
    EXPECT_EQ(ask("09A02000", "FFFFFFFF"), QStringList{"09A12100,01FFFFFF,FFFFFFFF"});
    EXPECT_EQ(ask("09A02200", "09FFFFFF"), QStringList{"09A12300,AAFFFFFF,FFFFFFFF"});
    EXPECT_EQ(store().bic(1).address, 9);
    // The last digit of 09A0240x picks the BIC by address. After the change, BIC 1 answers at
    // 09A02409 and takes a sensor count of 5 from word2.
    EXPECT_EQ(ask("09A02409", "010102FF", "05FFFFFF"), QStringList{"09A12509,010102AA,FFFFFFFF"});
    EXPECT_EQ(store().bic(1).sensors, 5);
    // 09A02403 reaches BIC 3, and selector 010200 sets its voltage mask to 0x4002.
    EXPECT_EQ(ask("09A02403", "010200FF", "4002FFFF"), QStringList{"09A12503,010200AA,FFFFFFFF"});
    EXPECT_EQ(store().bic(3).voltageMask, 0x4002);
    EXPECT_TRUE(ask("09A02407", "000101FF").isEmpty());  // no BIC there
    // A register selector the BIC does not keep is answered with 55 in place of AA, and word2 is
    // left FFFFFFFF.
    EXPECT_EQ(ask("09A02403", "000999FF"), QStringList{"09A12503,00099955,FFFFFFFF"});
}

}  // namespace
}  // namespace bms::sim
