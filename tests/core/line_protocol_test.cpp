#include <gtest/gtest.h>

#include "core/line_protocol.h"

namespace bms {
namespace {

TEST(LineProtocol, BuildsLinesWithACommaAfterEveryField) {
    EXPECT_EQ(buildLine("12345678", "5"), QByteArray("T,12345678,5,\r\n"));
    EXPECT_EQ(buildLine("0000ABCD", "6", {"09A00020", "FFFFFFFF", "FFFFFFFF"}),
              QByteArray("T,0000ABCD,6,09A00020,FFFFFFFF,FFFFFFFF,\r\n"));
}

TEST(LineProtocol, RelayPrefixGoesBeforeTheKind) {
    EXPECT_EQ(withRelayPrefix("T,0000ABCD,6,09A00020,FFFFFFFF,FFFFFFFF,\r\n"),
              QByteArray("T,0000ABCD,S6,09A00020,FFFFFFFF,FFFFFFFF,\r\n"));
    EXPECT_EQ(withRelayPrefix("T,05F5E100,2,1,\r\n"), QByteArray("T,05F5E100,S2,1,\r\n"));
}

TEST(LineProtocol, EncodesPasswordsAsLengthAndElevenCodes) {
    struct Case {
        const char* password;
        const char* words;
    };
    const Case cases[] = {
        // Missing characters are the character "0" (30 hex), not zero bytes.
        {"", "00303030,30303030,30303030,"},
        {"abc", "03616263,30303030,30303030,"},
        {"ABCDEFGHIJK", "0B414243,44454647,48494A4B,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(encodePassword(QString::fromUtf8(c.password)), QByteArray(c.words));
    }
}

TEST(LineProtocol, MasksPasswordWordsOfLoginPasswordChangeAndWifiPasswordLines) {
    struct Case {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        {"T,05F5E100,C,03616263,30303030,30303030,\r\n",
         "T,05F5E100,C,********,********,********,\r\n"},
        {"T,05F5E100,E,03616263,30303030,30303030,\r\n",
         "T,05F5E100,E,********,********,********,\r\n"},
        {"T,05F5E100,SC,03616263,30303030,30303030,\r\n",
         "T,05F5E100,SC,********,********,********,\r\n"},
        // Word 2 of the WiFi password block, written and read back, on either link.
        {"T,05F5E100,6,20000000,B2000020,6B373339,\r\n",
         "T,05F5E100,6,20000000,B2000020,********,\r\n"},
        {"T,05F5E100,S6,20000000,B200003C,00000000,\r\n",
         "T,05F5E100,S6,20000000,B200003C,********,\r\n"},
        {"T,05F5E100,7,20000001,32000024,35383430,\r\n",
         "T,05F5E100,7,20000001,32000024,********,\r\n"},
        // The WiFi name and the other module frames are shown as they are.
        {"T,05F5E100,6,20000000,B200001C,41420000,\r\n",
         "T,05F5E100,6,20000000,B200001C,41420000,\r\n"},
        {"T,05F5E100,7,20000001,32000040,31323700,\r\n",
         "T,05F5E100,7,20000001,32000040,31323700,\r\n"},
        {"T,05F5E100,6,09A2000E,B0000020,6B373339,\r\n",
         "T,05F5E100,6,09A2000E,B0000020,6B373339,\r\n"},
        // Other kinds are shown as sent.
        {"T,05F5E100,6,09A00020,FFFFFFFF,FFFFFFFF,\r\n",
         "T,05F5E100,6,09A00020,FFFFFFFF,FFFFFFFF,\r\n"},
        {"T,05F5E100,5,\r\n", "T,05F5E100,5,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(maskedForLog(c.line), QByteArray(c.shown));
    }
}

TEST(LineProtocol, ReceivedLinesHideOnlyTheWifiPassword) {
    struct Case {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        // A relay's password-change result stays readable.
        {"T,05F5E100,E,1,\r\n", "T,05F5E100,E,1,\r\n"},
        // The module answers a read of the password block, and acknowledges each word written
        // with the word it stored.
        {"T,05F5E100,7,20000001,3200003C,31000000,\r\n",
         "T,05F5E100,7,20000001,3200003C,********,\r\n"},
        {"T,05F5E100,7,20000001,B2000020,6B373339,\r\n",
         "T,05F5E100,7,20000001,B2000020,********,\r\n"},
        {"T,05F5E100,7,20000001,b200003c,35000000,\r\n",
         "T,05F5E100,7,20000001,b200003c,********,\r\n"},
        // The words beside it are shown as they are.
        {"T,05F5E100,7,20000001,32000040,31000000,\r\n",
         "T,05F5E100,7,20000001,32000040,31000000,\r\n"},
        {"T,05F5E100,7,20000001,B200001C,41420000,\r\n",
         "T,05F5E100,7,20000001,B200001C,41420000,\r\n"},
        {"T,05F5E100,7,20000001,B2000040,31323700,\r\n",
         "T,05F5E100,7,20000001,B2000040,31323700,\r\n"},
        // A frame of another device with the same word 1.
        {"T,05F5E100,7,09A2000F,B2000020,6B373339,\r\n",
         "T,05F5E100,7,09A2000F,B2000020,6B373339,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(maskedSecretWords(c.line), QByteArray(c.shown));
    }
}

TEST(LineProtocol, SplitsLikeALinePaddedWithZeroFields) {
    const LineFields fields("T,1,D,1,\r\n");
    EXPECT_EQ(fields[1], QLatin1StringView("T"));
    EXPECT_EQ(fields[3], QLatin1StringView("D"));
    EXPECT_EQ(fields[4], QLatin1StringView("1"));
    EXPECT_EQ(fields[5], QLatin1StringView("\r\n"));  // what follows the last comma
    EXPECT_EQ(fields[6], QLatin1StringView("0"));
    EXPECT_EQ(fields[22], QLatin1StringView("0"));

    // Without the comma before the line end the last field keeps the line end.
    EXPECT_EQ(LineFields("T,05F5E100,D,1\r\n")[4], QLatin1StringView("1\r\n"));
    // Empty fields between commas count.
    EXPECT_EQ(LineFields("T,,7,")[2], QLatin1StringView(""));
    EXPECT_EQ(LineFields("T,,7,")[4], QLatin1StringView(""));
    EXPECT_EQ(LineFields("")[1], QLatin1StringView(""));
}

}  // namespace
}  // namespace bms
