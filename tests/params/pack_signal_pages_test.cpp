// Pages "整组设置", "特性" and "信号": IEEE singles with their decimals and the derived energy,
// the SOC calibration command, the battery type's item text and the switches' combo index.

#include <QComboBox>
#include <QLabel>

#include "params/parameter_fixture.h"

namespace bms {
namespace {

using test::ParameterPageTest;
using test::requestLine;

// Word 1 carries the rating's selector, 03, 00 or 07, and word 2 the IEEE single; 280 becomes
// 438C0000.
TEST_F(ParameterPageTest, RatingsAreSinglesInWordTwo) {
    struct Case {
        const char* edit;
        const char* save;
        const char* text;
        const char* word1;
        const char* word2;
    };
    const Case cases[] = {
        {"修改最大充电电流编辑框", "保存最大充电电流按钮", "280", "03FFFFFF", "438C0000"},
        {"修改额定容量编辑框", "保存额定容量按钮", "100", "00FFFFFF", "42C80000"},
        {"修改最小放电电流编辑框", "保存最小放电电流按钮", "0.1", "07FFFFFF", "3DCCCCCD"},
    };
    for (const Case& c : cases) {
        type(c.edit, c.text);
        press(c.save);
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00132", c.word1, c.word2)})
            << c.save;
    }
    // Not above 0, not a decimal, or a single that is not finite (1e40).
    for (const char* text :
         {"0", "-5", "", "1e3", "1.", "0.00000001", "10000000000000000000000000000000000000000"})
        expectRefused("修改最大充电电流编辑框", text, "保存最大充电电流按钮",
                      "最大充电电流显示标签");
}

// The energy is the voltage times the capacity in kWh: 51.2 V × 100 Ah / 1000 gives 5.120. Voltage
// is shown to one decimal and capacity to three.
TEST_F(ParameterPageTest, RatingsShowTheirDecimalsAndTheEnergyFollows) {
    receive("09A10131", "01FFFFFF", "424CCCCD");  // 51.2 V
    EXPECT_EQ(text("额定总电压显示标签"), QStringLiteral("51.2"));
    EXPECT_EQ(text("额定kWh显示标签"), QStringLiteral("*"));  // no capacity yet
    receive("09A10131", "00FFFFFF", "42C80000");              // 100 Ah
    EXPECT_EQ(text("额定容量Ah显示标签"), QStringLiteral("100.000"));
    EXPECT_EQ(text("额定kWh显示标签"), QStringLiteral("5.120"));

    // While the capacity waits, a new voltage leaves the energy as it was.
    press("读取额定容量按钮");
    // Recomputing here would give 200 × 100 / 1000 = 20.000. The shown value stays at 5.120
    // because the capacity is still being read.
    receive("09A10131", "01FFFFFF", "43480000");  // 200 V
    EXPECT_EQ(text("额定总电压显示标签"), QStringLiteral("200.0"));
    EXPECT_EQ(text("额定kWh显示标签"), QStringLiteral("5.120"));

    receive("09A10131", "03FFFFFF", "438C0000");
    EXPECT_EQ(text("最大充电电流显示标签"), QStringLiteral("280.000"));
    // An unknown selector updates no row, so the minimum discharge current keeps its "*".
    receive("09A10131", "08FFFFFF", "438C0000");  // no selector 08
    EXPECT_EQ(text("最小放电电流显示标签"), QStringLiteral("*"));
}

// The SOC is sent in tenths in the top two bytes of word 1, rounded to the nearest tenth. For
// example, 55.6 becomes 556 (022C), 0.05 rounds up to 1, and 99.94 rounds down to 999 (03E7).
TEST_F(ParameterPageTest, SocCalibrationSendsTenthsAndIsDoneOnlyWhenAccepted) {
    struct Case {
        const char* text;
        const char* word1;
    };
    const Case cases[] = {{"100", "03E8FFFF"},
                          {"0", "0000FFFF"},
                          {"55.6", "022CFFFF"},
                          {"0.05", "0001FFFF"},
                          {"99.94", "03E7FFFF"}};
    for (const Case& c : cases) {
        type("标定SOC输入编辑框", c.text);
        press("标定SOC按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00046", c.word1, "FFFFFFFF")})
            << c.text;
    }
    // A negative SOC would be sent as 6548.6 %.
    for (const char* text : {"100.01", "-1", "-0.1", "", "abc"})
        expectRefused("标定SOC输入编辑框", text, "标定SOC按钮", "标定SOC应答显示标签");

    // The label still reads Wait from the last accepted send; none of the refusals changed it.
    EXPECT_EQ(text("标定SOC应答显示标签"), QStringLiteral("Wait"));
    receive("09A10047", "55FFFFFF");  // refused
    EXPECT_EQ(text("标定SOC应答显示标签"), QStringLiteral("Error"));
    receive("09A10047", "AAFFFFFF");
    EXPECT_EQ(text("标定SOC应答显示标签"), QStringLiteral("Done"));
}

// The list cannot be edited, and the byte sent is the selected item's text rather than its index.
// The item at index 2 is sent as 03.
TEST_F(ParameterPageTest, BatteryTypeIsAListWhoseItemTextIsSent) {
    auto* types = control<QComboBox>("电池类型选择组合框");
    EXPECT_FALSE(types->isEditable());
    EXPECT_EQ(types->currentText(), QStringLiteral("01"));
    types->setCurrentIndex(types->findText(QStringLiteral("FF")));
    press("保存电池类型按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0012E", "FFFFFFFF", "FFFFFFFF")});
    types->setCurrentIndex(2);
    press("保存电池类型按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0012E", "03FFFFFF", "FFFFFFFF")});
    // With no item selected, the save is refused even though the capacity editor has something
    // typed into it.
    types->setCurrentIndex(-1);
    expectRefused("修改额定容量编辑框", "", "保存电池类型按钮", "电池类型显示标签");

    // The received byte is shown as two hex digits.
    receive("09A1012D", "07FFFFFF");
    EXPECT_EQ(text("电池类型显示标签"), QStringLiteral("07"));
    receive("09A1012F", "AAFFFFFF");
    EXPECT_EQ(text("电池类型显示标签"), QStringLiteral("Done"));
}

// A row holds the list, its save button, the label showing the answer, the selector byte, and the
// item texts at indexes 0 and 1.
struct SwitchRow {
    const char* combo;
    const char* save;
    const char* value;
    const char* selector;
    const char* first;
    const char* second;
};

const SwitchRow kSwitches[] = {
    {"单信号充放电设置选择组合框", "保存单信号充放电设置按钮", "是否单信号充放电参数显示标签", "06",
     "NO", "YES"},
    {"自动开放电选择组合框", "保存自动开启放电按钮", "自动开启放电显示标签", "00", "NO", "YES"},
    {"放电唤醒信号选择组合框", "保存放电唤醒信号按钮", "放电唤醒信号显示标签", "01", "Turn ON/OFF",
     "Only Turn ON"},
    {"是否打开蜂鸣器选择组合框", "保存是否打开蜂鸣器按钮", "是否打开蜂鸣器显示标签", "05", "NO",
     "YES"},
    {"是否安装PCC选择组合框", "保存是否安装PCC按钮", "是否安装PCC显示标签", "02", "NO", "YES"},
    {"是否安装漏电检测模块选择组合框", "保存是否安装漏电检测模块按钮",
     "是否安装漏电检测模块显示标签", "03", "NO", "YES"},
    {"是否安装烧结检测模块选择组合框", "保存是否安装烧结检测模块按钮",
     "是否安装烧结检测模块显示标签", "04", "NO", "YES"},
};

TEST_F(ParameterPageTest, SwitchesSendTheSelectedIndexAndShowTheItem) {
    for (const SwitchRow& row : kSwitches) {
        SCOPED_TRACE(row.combo);
        auto* combo = control<QComboBox>(row.combo);
        EXPECT_FALSE(combo->isEditable());
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(row.first));
        // The selected index follows the selector byte, so the buzzer row's index 1 is sent as
        // 0501FFFF.
        for (int index : {1, 0}) {
            combo->setCurrentIndex(index);
            press(row.save);
            const QByteArray word1 = QByteArray(row.selector) + (index ? "01" : "00") + "FFFF";
            EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00162", word1, "FFFFFFFF")});
        }
        const QByteArray selector(row.selector);
        receive("09A10161", selector + "01FFFF");
        EXPECT_EQ(text(row.value), QString::fromUtf8(row.second));
        receive("09A10161", selector + "00FFFF");
        EXPECT_EQ(text(row.value), QString::fromUtf8(row.first));
        // Values other than 00 and 01 leave the label as the previous answer set it, so it still
        // shows the first item.
        receive("09A10161", selector + "02FFFF");  // neither item
        receive("09A10161", selector + "1FFFFF");
        EXPECT_EQ(text(row.value), QString::fromUtf8(row.first));
    }
    // With no item selected in the buzzer list, its save is refused.
    control<QComboBox>("是否打开蜂鸣器选择组合框")->setCurrentIndex(-1);
    expectRefused("修改额定容量编辑框", "", "保存是否打开蜂鸣器按钮", "是否打开蜂鸣器显示标签");
}

}  // namespace
}  // namespace bms
