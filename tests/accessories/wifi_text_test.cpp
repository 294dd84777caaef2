// The WiFi module's texts: GBK bytes counted against the block, the words they are sent as, the
// port's check, and texts surviving the way out and back.

#include "accessories/gbk_text.h"
#include "accessories/wifi_window.h"

#include <gtest/gtest.h>

namespace bms {
namespace {

const QStringList kEmptyWords(7, QStringLiteral("00000000"));

// What the module sends back for the words: each word's bytes without zeros, joined.
QString readBack(const QStringList& words) {
    QByteArray bytes;
    for (const QString& word : words) bytes += wifi::wordBytes(QLatin1StringView(word.toLatin1()));
    return gbk::decode(bytes);
}

TEST(WifiText, ThisBuildWritesGbk) {
    ASSERT_TRUE(gbk::available());
    EXPECT_EQ(gbk::encode(u"中文A"), QByteArray("\xD6\xD0\xCE\xC4"
                                                "A"));
    EXPECT_EQ(gbk::decode(QByteArray("\xD6\xD0\xCE\xC4"
                                     "A")),
              QStringLiteral("中文A"));
    EXPECT_EQ(gbk::encode(u"😀"), std::nullopt);  // no GBK form
}

TEST(WifiText, TextsAreGbkBytesZeroFilledFourToAWord) {
    EXPECT_EQ(wifi::textWords(QStringLiteral("AB"), 32), QStringList{"41420000"} + kEmptyWords);
    EXPECT_EQ(wifi::textWords(QStringLiteral("中文"), 32), QStringList{"D6D0CEC4"} + kEmptyWords);
    EXPECT_EQ(wifi::textWords(QStringLiteral("a中"), 32), QStringList{"61D6D000"} + kEmptyWords);
}

TEST(WifiText, LengthIsCountedInBytesFrom2To30) {
    struct Case {
        QString text;
        bool accepted;
    };
    const Case cases[] = {
        {QString(30, u'x'), true},
        {QString(31, u'x'), false},
        {QString(32, u'x'), false},
        {QString(15, u'网'), true},   // 30 bytes
        {QString(16, u'网'), false},  // 32 bytes
        {QString(14, u'网') + QStringLiteral("ab"), true},
        {QString(14, u'网') + QStringLiteral("abc"), false},
        {QStringLiteral("网"), true},  // 2 bytes
        {QStringLiteral("a"), false},
        {QString(), false},
        {QStringLiteral("ab😀"), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text.toStdString());
        const std::optional<QStringList> words = wifi::textWords(test.text, 32);
        ASSERT_EQ(words.has_value(), test.accepted);
        if (!words) continue;
        EXPECT_EQ(words->size(), 8);
        EXPECT_EQ(readBack(*words), test.text);  // the way out and back
    }
}

TEST(WifiText, PortIsANumberTypedInAtMostEightDigits) {
    EXPECT_EQ(wifi::portWords(QStringLiteral("10000")), (QStringList{"31303030", "30000000"}));
    EXPECT_EQ(wifi::portWords(QStringLiteral("1")), (QStringList{"31000000", "00000000"}));
    // The value sent is the value checked.
    EXPECT_EQ(wifi::portWords(QStringLiteral("00032766")), (QStringList{"33323736", "36000000"}));
    for (const char* bad :
         {"0", "32767", "000000001", "-5", "+5", " 5", "5 ", "4294977296", "", "1e3"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(wifi::portWords(QString::fromUtf8(bad)), std::nullopt);
    }
}

TEST(WifiText, ZeroBytesOfAWordAreDropped) {
    EXPECT_EQ(wifi::wordBytes(QLatin1StringView("00000000")), QByteArray());
    EXPECT_EQ(wifi::wordBytes(QLatin1StringView("41004200")), QByteArray("AB"));
    EXPECT_EQ(wifi::wordBytes(QLatin1StringView("D6D0CEC4")), QByteArray("\xD6\xD0\xCE\xC4"));
}

}  // namespace
}  // namespace bms
