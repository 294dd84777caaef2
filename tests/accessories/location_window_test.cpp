// The location window: the report commands, the decoding of time and position frames in both
// languages, fractions that are no number, and the captions.

#include <QRadioButton>

#include "accessories/location_report.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

// Every call in this file targets the location window through this id.
constexpr WindowId Gps = WindowId::Location;

class LocationWindowTest : public test::ModuleWindowTest {
protected:
    // Chinese is chosen before the window opens, so each test starts from Chinese captions; tests
    // that need English click the English button afterwards.
    LocationWindowTest() {
        control<QRadioButton>("简体中文单选框")->click();  // messages are checked in Chinese
        open(Gps);
    }
    // Reads the text of the named part inside the location window, which is how every label check
    // below is made.
    QString shown(const char* name) { return partText(Gps, name); }
};

TEST_F(LocationWindowTest, CommandsStartAndStopTheReport) {
    // All three commands share one first word and all-F word2; only the second byte of word1
    // differs: FF for continuous reading, 05 for five seconds, 00 for stop.
    click(Gps, "持续读取GPS信息按钮");
    click(Gps, "读取5秒GPS信息按钮");
    click(Gps, "停止读取GPS信息按钮");
    EXPECT_EQ(takeSent(), (QStringList{"09A20016,10FFFFFF,FFFFFFFF", "09A20016,1005FFFF,FFFFFFFF",
                                       "09A20016,1000FFFF,FFFFFFFF"}));
    // Commands alone put no waiting text on the labels; nothing is decoded until a reply arrives.
    EXPECT_EQ(shown("定位有效性显示标签"), QStringLiteral("*"));  // no placeholder
}

TEST_F(LocationWindowTest, ReportsAreShownInTheLanguageOfTheirArrival) {
    struct Case {
        const char* word1;
        const char* word2;
        const char* label;
        const char* chinese;
        const char* english;
    };
    // Traced for the first case: byte 0x11 selects latitude, bit 0x80 selects north, and 0x08B6 =
    // 2230 is read as 22 degrees and 30 minutes, so 22.5; in the second, 0x0032 = 50 minutes
    // without 0x80 gives south 0.8333. For time, word2 0x0001E240 = 123456 gives 12:34:56, and
    // 0x01F4 = 500 gives the milliseconds.
    const Case cases[] = {
        {"118008B6", "00000000", "纬度显示标签", "北纬：22.50000000", "North:22.50000000"},
        {"11000032", "00000000", "纬度显示标签", "南纬：0.83333331", "South:0.83333331"},
        {"12002C42", "00000000", "经度显示标签", "西经：113.50000000", "West:113.50000000"},
        // 30 minutes and 0.5 of a minute: 30.5 / 60 in single precision.
        {"12802C42", "3F000000", "经度显示标签", "东经：113.50833333", "East:113.50833333"},
        {"108001F4", "0001E240", "定位有效性显示标签", "有效", "Valid"},
        {"108001F4", "0001E240", "卫星UTC时间显示标签", "时间： 12:34:56.500",
         "Time: 12:34:56.500"},
        {"10000007", "00000000", "定位有效性显示标签", "无效", "Invalid"},
        {"10000007", "00000000", "卫星UTC时间显示标签", "时间： 00:00:00.007",
         "Time: 00:00:00.007"},
        // Seven digits of time are cut to the first six; milliseconds keep their last three.
        {"1000FFFF", "00BC614E", "卫星UTC时间显示标签", "时间： 12:34:56.535",
         "Time: 12:34:56.535"},
    };
    // Every case is replayed after each language switch, so a label takes the language in force
    // when the frame arrives.
    for (const bool english : {false, true}) {
        control<QRadioButton>(english ? "英文单选框" : "简体中文单选框")->click();
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.word1) + " " + test.word2);
            // Replies come on 09A20017, while commands leave on 09A20016.
            receive("09A20017", test.word1, test.word2);
            EXPECT_EQ(shown(test.label), QString::fromUtf8(english ? test.english : test.chinese));
        }
    }
}

TEST_F(LocationWindowTest, AFractionThatIsNoNumberIsShownAsInvalid) {
    // Single-precision quiet NaN, positive infinity and negative infinity in word2.
    for (const char* word2 : {"7FC00000", "7F800000", "FF800000"}) {
        SCOPED_TRACE(word2);
        receive("09A20017", "118008B6", word2);
        EXPECT_EQ(shown("纬度显示标签"), QStringLiteral("北纬：无效"));
        // The window and the standalone decoder must agree: the decoder gives no value, and the
        // window shows the hemisphere followed by the invalid text.
        EXPECT_EQ(location::positionText(QLatin1StringView("118008B6"), QLatin1StringView(word2)),
                  std::nullopt);
    }
    // Other operations change nothing.
    receive("09A20017", "138008B6", "00000000");
    receive("09A20017", "908008B6", "00000000");
    EXPECT_EQ(shown("纬度显示标签"), QStringLiteral("北纬：无效"));
    EXPECT_EQ(shown("经度显示标签"), QStringLiteral("*"));
}

TEST_F(LocationWindowTest, CaptionsFollowTheLanguage) {
    control<QRadioButton>("英文单选框")->click();
    // The caption is read from the window registry, not through partText, because it belongs to
    // the window itself.
    EXPECT_EQ(window.windows().find(Gps)->windowTitle(), QStringLiteral("GPS position info"));
    EXPECT_EQ(shown("持续读取GPS信息按钮"), QStringLiteral("Continuous reading"));
    EXPECT_EQ(shown("读取5秒GPS信息按钮"), QStringLiteral("Read 5 seconds"));
    EXPECT_EQ(shown("停止读取GPS信息按钮"), QStringLiteral("Stop reading"));
    // Switching back retitles the window that is already open, without reopening it.
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(shown("停止读取GPS信息按钮"), QStringLiteral("停止读取"));
    EXPECT_EQ(window.windows().find(Gps)->windowTitle(), QStringLiteral("定位信息"));
}

}  // namespace
}  // namespace bms
