// The NRF24L01 window: reads and saves of the master's and the slave's registers, the checks
// of the saves, the decoding of replies, the copy buttons and the (empty) caption table.

#include <QLineEdit>
#include <QRadioButton>

#include "modules/module_window_fixture.h"

namespace bms {
namespace {

constexpr WindowId Radio = WindowId::Nrf24;

// Each test starts with the radio window open in the default language.
class Nrf24WindowTest : public test::ModuleWindowTest {
protected:
    Nrf24WindowTest() { open(Radio); }
    QString shown(const char* name) { return partText(Radio, name); }
};

TEST_F(Nrf24WindowTest, ReadsAskTheMasterAndTheSlaveByBlock) {
    struct Case {
        const char* button;
        const char* word1;
        const char* label;
    };
    // The first byte of word1 names the block: 00 master, 02 slave, 01 and 03 the master's and the
    // slave's firmware. The last byte is the address: 00 user number, 04 group, 05 frequency, 10
    // and 14 the CAN ID range, which has master buttons only.
    const Case cases[] = {
        {"读取固件版本值按钮", "01000000", "固件版本值显示标签"},
        {"读取从机固件版本值按钮", "03000000", "从机固件版本值显示标签"},
        {"读取用户号按钮", "00000000", "用户号显示标签"},
        {"从机_读取用户号按钮", "02000000", "从机_用户号显示标签"},
        {"读取组号按钮", "00000004", "组号显示标签"},
        {"从机_读取组号按钮", "02000004", "从机_组号显示标签"},
        {"读取频点按钮", "00000005", "频点显示标签"},
        {"从机_读取频点按钮", "02000005", "从机_频点显示标签"},
        {"读取开始CANID按钮", "00000010", "开始CANID值显示标签"},
        {"读取结束CANID按钮", "00000014", "结束CANID值显示标签"},
    };
    // Every read sends one frame on 09A2000E with a zero word2 and marks its label WaitText until
    // the reply arrives.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        click(Radio, test.button);
        EXPECT_EQ(takeSent(), QStringList{QStringLiteral("09A2000E,") +
                                          QLatin1StringView(test.word1) + ",00000000"});
        EXPECT_EQ(shown(test.label), WaitText);
    }
}

TEST_F(Nrf24WindowTest, SavesAreCheckedAndSentInUpperCase) {
    struct Case {
        const char* editor;
        const char* text;
        const char* button;
        const char* frame;  // null: refused
    };
    // A save sets the top bit of the block byte. 32-bit values use B0 or B2 and fill word2 with
    // hex, so 123456789 becomes 075BCD15. One-byte values use 80 or 82 and sit in the top byte, so
    // 255 becomes FF000000.
    const Case cases[] = {
        {"用户号输入编辑框", "123456789", "保存用户号按钮", "09A2000E,B0000000,075BCD15"},
        {"从机_用户号输入编辑框", "999999999", "从机_保存用户号按钮", "09A2000E,B2000000,3B9AC9FF"},
        {"用户号输入编辑框", "99999999", "保存用户号按钮", nullptr},
        {"用户号输入编辑框", "1000000000", "保存用户号按钮", nullptr},
        {"用户号输入编辑框", "012345678", "保存用户号按钮", nullptr},
        {"用户号输入编辑框", "18446744073833008405", "保存用户号按钮", nullptr},
        {"组号输入编辑框", "255", "保存组号按钮", "09A2000E,80000004,FF000000"},
        {"从机_组号输入编辑框", "42", "从机_保存组号按钮", "09A2000E,82000004,2A000000"},
        {"组号输入编辑框", "256", "保存组号按钮", nullptr},
        {"频点输入编辑框", "125", "保存频点按钮", "09A2000E,80000005,7D000000"},
        {"从机_频点输入编辑框", "0", "从机_保存频点按钮", "09A2000E,82000005,00000000"},
        {"从机_频点输入编辑框", "126", "从机_保存频点按钮", nullptr},
        {"开始CANID输入编辑框", "1FFFFFFF", "保存开始CANID按钮", "09A2000E,B0000010,1FFFFFFF"},
        {"开始CANID输入编辑框", "1fffffff", "保存开始CANID按钮", "09A2000E,B0000010,1FFFFFFF"},
        {"结束CANID输入编辑框", "18ff50e5", "保存结束CANID按钮", "09A2000E,B0000014,18FF50E5"},
        {"开始CANID输入编辑框", "20000000", "保存开始CANID按钮", nullptr},
        {"开始CANID输入编辑框", "1FFFFFF", "保存开始CANID按钮", nullptr},
        {"结束CANID输入编辑框", "1FFFFFFG", "保存结束CANID按钮", nullptr},
        {"结束CANID输入编辑框", "", "保存结束CANID按钮", nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.button) + " " + test.text);
        type(Radio, test.editor, QString::fromUtf8(test.text));
        click(Radio, test.button);
        // An accepted save sends exactly one frame and raises no error; a refused one sends
        // nothing and raises an error.
        if (test.frame) {
            EXPECT_EQ(takeSent(), QStringList{QString::fromLatin1(test.frame)});
            EXPECT_FALSE(takeError());
        } else {
            EXPECT_TRUE(takeSent().isEmpty());
            EXPECT_TRUE(takeError());
        }
    }
    EXPECT_EQ(shown("从机_频点显示标签"), WaitText);  // from the accepted save
    // Set by the accepted lowercase 18ff50e5 save.
    EXPECT_EQ(shown("结束CANID值显示标签"), WaitText);
}

TEST_F(Nrf24WindowTest, RepliesAreToldApartByBlockAndAddress) {
    struct Case {
        const char* word1;
        const char* word2;
        const char* label;
        const char* text;
    };
    // Replies arrive on 09A2000F. An echo with the top bit set shows Done, except that firmware 81
    // still shows its value. User numbers are decoded as decimal from the whole word, group and
    // frequency from the top byte (0x4C = 76), and firmware as decimal (0x6E = 110). CAN IDs stay
    // in hex.
    const Case cases[] = {
        {"B0000000", "075BCD15", "用户号显示标签", "Done"},
        {"00000000", "075BCD15", "用户号显示标签", "123456789"},
        {"80000004", "00000000", "组号显示标签", "Done"},
        {"00000004", "2A000000", "组号显示标签", "42"},
        {"00000005", "4C000000", "频点显示标签", "76"},
        {"B0000010", "00000000", "开始CANID值显示标签", "Done"},
        {"00000010", "18FF50E5", "开始CANID值显示标签", "18FF50E5"},
        {"00000014", "18FFFFFF", "结束CANID值显示标签", "18FFFFFF"},
        {"01000000", "0000006E", "固件版本值显示标签", "110"},
        {"81000000", "0000006F", "固件版本值显示标签", "111"},
        {"B2000000", "00000000", "从机_用户号显示标签", "Done"},
        {"02000000", "3B9AC9FF", "从机_用户号显示标签", "999999999"},
        {"02000004", "2A000000", "从机_组号显示标签", "42"},
        {"82000005", "00000000", "从机_频点显示标签", "Done"},
        {"03000000", "00000070", "从机固件版本值显示标签", "112"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.word1);
        receive("09A2000F", test.word1, test.word2);
        EXPECT_EQ(shown(test.label), QString::fromLatin1(test.text));
    }
    // The slave has no forwarding range; unknown addresses and blocks change nothing.
    receive("09A2000F", "02000010", "11111111");
    receive("09A2000F", "00000006", "11111111");
    receive("09A2000F", "04000000", "11111111");
    // Values from the earlier replies survive the ignored frames.
    EXPECT_EQ(shown("开始CANID值显示标签"), QStringLiteral("18FF50E5"));
    EXPECT_EQ(shown("频点显示标签"), QStringLiteral("76"));
}

TEST_F(Nrf24WindowTest, CopyButtonsFillTheUserNumberWithoutChecking) {
    // The source number is a control of the main window, not of the radio window.
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("12"));
    click(Radio, "复制主机编号按钮");
    EXPECT_EQ(part<QLineEdit>(Radio, "用户号输入编辑框")->text(), QStringLiteral("12"));
    click(Radio, "从机_复制无线主机编号按钮");
    EXPECT_EQ(part<QLineEdit>(Radio, "从机_用户号输入编辑框")->text(), QStringLiteral("12"));
    EXPECT_TRUE(takeSent().isEmpty());
    click(Radio, "从机_保存用户号按钮");  // checked only when saved
    EXPECT_TRUE(takeSent().isEmpty());
    // "12" is not nine digits, so the save is refused with an error.
    EXPECT_TRUE(takeError());
}

TEST_F(Nrf24WindowTest, CaptionsFollowTheLanguage) {
    // The window is closed first so that it is built anew with English captions.
    closeWindow(Radio);
    control<QRadioButton>("英文单选框")->click();
    QWidget* radio = open(Radio);
    EXPECT_EQ(radio->windowTitle(), QStringLiteral("NRF24L01 radio settings"));
    EXPECT_EQ(shown("组号标记标签"), QStringLiteral("Group number"));
    EXPECT_EQ(shown("读取组号按钮"), QStringLiteral("Read"));
    // Switching back updates the open window in place.
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(radio->windowTitle(), QStringLiteral("设置24L01无线通信"));
    EXPECT_EQ(shown("组号标记标签"), QStringLiteral("组号"));
    EXPECT_EQ(shown("读取组号按钮"), QStringLiteral("读取"));
}

}  // namespace
}  // namespace bms
