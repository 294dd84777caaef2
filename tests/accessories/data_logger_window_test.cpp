// The data logger window: the clock's time and date registers, read, saved with range checks
// on every field, and decoded.

#include "modules/module_window_fixture.h"

namespace bms {
namespace {

constexpr WindowId Logger = WindowId::DataLogger;
// The labels are listed in the order shown() returns them, so the expected lists read hour,
// minute, second and year, month, day, weekday.
constexpr const char* kTimeLabels[] = {"当前时标签", "当前分标签", "当前秒标签"};
constexpr const char* kDateLabels[] = {"当前年标签", "当前月标签", "当前日标签", "当前星期标签"};

class DataLoggerWindowTest : public test::ModuleWindowTest {
protected:
    DataLoggerWindowTest() { open(Logger); }
    // Returns the texts in the order of labels, so a comparison with a QStringList also checks
    // that order.
    QStringList shown(std::span<const char* const> labels) {
        QStringList texts;
        for (const char* label : labels) texts.append(partText(Logger, label));
        return texts;
    }
    // Fills the three boxes that the next save reads. Each save takes the boxes as typed, with no
    // trimming done here.
    void typeTime(const char* hour, const char* minute, const char* second) {
        type(Logger, "时输入编辑框", QString::fromUtf8(hour));
        type(Logger, "分输入编辑框", QString::fromUtf8(minute));
        type(Logger, "秒输入编辑框", QString::fromUtf8(second));
    }
    void typeDate(const char* year, const char* month, const char* day, const char* weekday) {
        type(Logger, "年输入编辑框", QString::fromUtf8(year));
        type(Logger, "月输入编辑框", QString::fromUtf8(month));
        type(Logger, "日输入编辑框", QString::fromUtf8(day));
        type(Logger, "星期输入编辑框", QString::fromUtf8(weekday));
    }
};

const QStringList kWaiting3{"Wait", "Wait", "Wait"};
const QStringList kWaiting4{"Wait", "Wait", "Wait", "Wait"};

TEST_F(DataLoggerWindowTest, ReadsAndSavesOfTimeAndDate) {
    // A read puts Wait in every label of its group before any reply arrives. Its request frame
    // carries a zero second word.
    click(Logger, "读取时间按钮");
    EXPECT_EQ(shown(kTimeLabels), kWaiting3);
    click(Logger, "读取日期按钮");
    EXPECT_EQ(shown(kDateLabels), kWaiting4);
    // Time is read at address 30000000 and date at 30000004, both on 09A21102.
    EXPECT_EQ(takeSent(),
              (QStringList{"09A21102,30000000,00000000", "09A21102,30000004,00000000"}));

    // Replies come on 09A21103. The time word holds second, minute and hour in its first three
    // bytes: 1E2D0D00 gives 0x0D = 13, 0x2D = 45 and 0x1E = 30.
    receive("09A21103", "30000000", "1E2D0D00");
    EXPECT_EQ(shown(kTimeLabels), (QStringList{"13", "45", "30"}));
    // The date word holds weekday, day, month and year: 05140619 gives year 0x19 = 25, month 6,
    // day 0x14 = 20 and weekday 5.
    receive("09A21103", "30000004", "05140619");
    EXPECT_EQ(shown(kDateLabels), (QStringList{"25", "6", "20", "5"}));

    // A save packs the typed fields in the same layout, so 13:45:30 becomes 1E2D0D00. The address
    // gains its top bit, turning 30000000 into B0000000.
    typeTime("13", "45", "30");
    click(Logger, "保存时间按钮");
    typeDate("25", "6", "20", "5");
    click(Logger, "保存日期按钮");
    EXPECT_EQ(takeSent(),
              (QStringList{"09A21102,B0000000,1E2D0D00", "09A21102,B0000004,05140619"}));
    // An echo on the write address turns every label of that group to Done.
    receive("09A21103", "B0000000", "1E2D0D00");
    EXPECT_EQ(shown(kTimeLabels), (QStringList{"Done", "Done", "Done"}));
    receive("09A21103", "B0000004", "05140619");
    EXPECT_EQ(shown(kDateLabels), (QStringList{"Done", "Done", "Done", "Done"}));

    // Other blocks and addresses are no clock registers.
    receive("09A21103", "31000000", "01020300");
    receive("09A21103", "30000008", "01020300");
    EXPECT_EQ(shown(kTimeLabels), (QStringList{"Done", "Done", "Done"}));
}

TEST_F(DataLoggerWindowTest, EveryFieldMustLieInTheClocksRange) {
    struct TimeCase {
        const char* hour;
        const char* minute;
        const char* second;
        const char* word2;  // null: refused
    };
    // 23:59:59 packs as 0x3B, 0x3B, 0x17. The refused rows cover a value one past its range, a
    // sign, a fraction, an empty box, a 32-bit overflow and a leading plus.
    const TimeCase times[] = {
        {"0", "0", "0", "00000000"}, {"23", "59", "59", "3B3B1700"},
        {"24", "0", "0", nullptr},   {"0", "60", "0", nullptr},
        {"0", "0", "60", nullptr},   {"0", "-5", "0", nullptr},
        {"0", "4.5", "0", nullptr},  {"", "1", "1", nullptr},
        {"0", "99", "0", nullptr},   {"4294967296", "0", "0", nullptr},
        {"+1", "0", "0", nullptr},
    };
    for (const TimeCase& test : times) {
        SCOPED_TRACE(std::string(test.hour) + ":" + test.minute + ":" + test.second);
        typeTime(test.hour, test.minute, test.second);
        click(Logger, "保存时间按钮");
        // An accepted save sends exactly one frame and raises no error. A refused one sends
        // nothing and raises an error.
        if (test.word2) {
            EXPECT_EQ(takeSent(), QStringList{QStringLiteral("09A21102,B0000000,") +
                                              QLatin1StringView(test.word2)});
            EXPECT_FALSE(takeError());
        } else {
            EXPECT_TRUE(takeSent().isEmpty());
            EXPECT_TRUE(takeError());
        }
    }

    struct DateCase {
        const char* year;
        const char* month;
        const char* day;
        const char* weekday;
        const char* word2;
    };
    // The year is two digits, 0 to 99, so 2025 is refused. Month runs 1 to 12, day 1 to 31 and
    // weekday 0 to 7. The date 99-12-31 with weekday 7 packs as 07 1F 0C 63.
    const DateCase dates[] = {
        {"0", "1", "1", "0", "00010100"},  {"99", "12", "31", "7", "071F0C63"},
        {"2025", "6", "20", "5", nullptr}, {"100", "6", "20", "5", nullptr},
        {"25", "0", "20", "5", nullptr},   {"25", "13", "20", "5", nullptr},
        {"25", "6", "0", "5", nullptr},    {"25", "6", "32", "5", nullptr},
        {"25", "6", "20", "8", nullptr},   {"25", "6", "20", "", nullptr},
    };
    for (const DateCase& test : dates) {
        SCOPED_TRACE(std::string(test.year) + "-" + test.month + "-" + test.day + " " +
                     test.weekday);
        typeDate(test.year, test.month, test.day, test.weekday);
        click(Logger, "保存日期按钮");
        if (test.word2) {
            EXPECT_EQ(takeSent(), QStringList{QStringLiteral("09A21102,B0000004,") +
                                              QLatin1StringView(test.word2)});
            EXPECT_FALSE(takeError());
        } else {
            EXPECT_TRUE(takeSent().isEmpty());
            EXPECT_TRUE(takeError());
        }
    }
}

TEST_F(DataLoggerWindowTest, ARefusedSaveWritesNoPlaceholder) {
    // Hour 25 is refused, so no request goes out and the labels keep the asterisk rather than
    // turning to Wait.
    typeTime("25", "0", "0");
    click(Logger, "保存时间按钮");
    EXPECT_EQ(shown(kTimeLabels), (QStringList{"*", "*", "*"}));
    EXPECT_TRUE(takeError());
}

}  // namespace
}  // namespace bms
