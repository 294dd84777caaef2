// Page "GB/T直流充电": the module's settings with their checks, the one-parameter blocks that
// acknowledge "00AA", the charger's values with their validity, and the module's readings and
// commands.

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "params/parameter_fixture.h"

namespace bms {
namespace {

using test::ParameterPageTest;
using test::requestLine;

// Each case types into one editor, presses its save button and expects exactly one request line.
// Byte-sized values go in word 1 after a selector byte and are padded with FF: "95" is sent as 02,
// 5F (95), FFFF, and "100" as 01, 64, FFFF. The current limit and the charging-current adjustment
// have no selector to share, so word 1 holds 00 and word 2 holds the IEEE single: 250 becomes
// 437A0000.
TEST_F(ParameterPageTest, ChargingSettingsAreCheckedAndSent) {
    struct Case {
        const char* edit;
        const char* save;
        const char* text;
        const char* id;
        const char* word1;
        const char* word2;
    };
    const Case cases[] = {
        {"充电插座温度保护值设定编辑框", "保存充电插座温度保护值按钮", "95", "09A0FA12", "025FFFFF",
         "FFFFFFFF"},
        {"报告给充电机最高的SOC设定编辑框", "保存报告给充电机最高的SOC按钮", "100", "09A0FA12",
         "0164FFFF", "FFFFFFFF"},
        {"充电插座电流限制值设定编辑框", "保存充电插座电流限制值按钮", "250", "09A0FA16",
         "00FFFFFF", "437A0000"},
        {"充电插座电流限制值设定编辑框", "保存充电插座电流限制值按钮", "0.1", "09A0FA16",
         "00FFFFFF", "3DCCCCCD"},
        {"充电电流调节编辑框", "调节充电电流按钮", "400", "09A0FA36", "00FFFFFF", "43C80000"},
    };
    for (const Case& c : cases) {
        type(c.edit, c.text);
        press(c.save);
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(c.id, c.word1, c.word2)}) << c.save;
    }
    // A list setting sends its selected index as the value byte, so index 1 under selector 04
    // becomes 0401FFFF.
    control<QComboBox>("充电插座温度传感器数量选择组合框")->setCurrentIndex(1);
    press("保存充电插座温度传感器数量按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0FA12", "0401FFFF", "FFFFFFFF")});
    // Saving the sensor count leaves the current-source list on its first item.
    EXPECT_EQ(control<QComboBox>("测量电流值来源选择组合框")->currentIndex(), 0);

    // Each refusal sits just past an accepted value above: 95 °C is accepted and 96 is not; 100 %
    // is accepted and 101 is not.
    expectRefused("充电插座温度保护值设定编辑框", "96", "保存充电插座温度保护值按钮",
                  "充电插座温度保护值显示标签");
    expectRefused("充电插座温度预警值设定编辑框", "-1", "保存充电插座温度预警值按钮",
                  "充电插座温度预警值显示标签");
    expectRefused("报告给充电机最高的SOC设定编辑框", "101", "保存报告给充电机最高的SOC按钮",
                  "报告给充电机最高的SOC显示标签");
    // The limit accepts 0.1 and 250 but refuses 0.09, 400.5, an empty field and text that is not a
    // number.
    for (const char* limit : {"0.09", "400.5", "", "x"})
        expectRefused("充电插座电流限制值设定编辑框", limit, "保存充电插座电流限制值按钮",
                      "充电插座电流限制值显示标签");
    expectRefused("充电电流调节编辑框", "0", "调节充电电流按钮", "调节充电电流显示标签");
}

// Answers come back on the request identifiers plus 0x10001, so the save on 09A0FA12 is
// acknowledged on 09A1FA13. In word 1, the first byte selects the row and the second holds the
// value: F6 is read as a signed byte and shows -10. A source value outside the list, 07, shows
// "Not set".
TEST_F(ParameterPageTest, ChargingAnswersAreShownInTheirRows) {
    // The form's words in their own language, and their translation in the other.
    struct Case {
        const char* id;
        const char* word1;
        const char* word2;
        const char* label;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        {"09A1FA11", "0001FFFF", "FFFFFFFF", "测量电流值来源显示标签", "独立的电流检测",
         "Own current sensor"},
        {"09A1FA11", "0007FFFF", "FFFFFFFF", "测量电流值来源显示标签", "未设置", "Not set"},
        {"09A1FA11", "015FFFFF", "FFFFFFFF", "报告给充电机最高的SOC显示标签", "95", "95"},
        {"09A1FA11", "02F6FFFF", "FFFFFFFF", "充电插座温度保护值显示标签", "-10", "-10"},
        {"09A1FA11", "0402FFFF", "FFFFFFFF", "充电插座温度传感器数量显示标签", "2", "2"},
        {"09A1FA13", "03AAFFFF", "FFFFFFFF", "充电插座温度预警值显示标签", "Done", "Done"},
        {"09A1FA15", "00FFFFFF", "437A0000", "充电插座电流限制值显示标签", "250.0", "250.0"},
        // One-parameter blocks acknowledge with their selector 00 and "AA".
        {"09A1FA17", "00AAFFFF", "FFFFFFFF", "充电插座电流限制值显示标签", "Done", "Done"},
        {"09A1FA37", "00AAFFFF", "FFFFFFFF", "调节充电电流显示标签", "Done", "Done"},
        {"09A1FA21", "0301FFFF", "41200000", "充电机最小输出电流显示标签", "10.0", "10.0"},
        {"09A1FA21", "0300FFFF", "41200000", "充电机最小输出电流显示标签", "未读到", "Not read"},
        {"09A1FA27", "4144CCCD", "FFFFFFFF", "充电机12V供电电压显示标签", "12.30", "12.30"},
        {"09A1FA39", "00FFFFFF", "00010203", "CCM模块版本显示标签", "66051", "66051"},
    };
    // The same answers are received again after switching language, so only the text of the list
    // entries and of "Not read" changes. Numbers and "Done" stay the same in both languages.
    for (const char* language : {"简体中文单选框", "英文单选框"}) {
        control<QRadioButton>(language)->click();
        const bool chinese = qstrcmp(language, "简体中文单选框") == 0;
        for (const Case& c : cases) {
            receive(c.id, c.word1, c.word2);
            EXPECT_EQ(text(c.label), QString::fromUtf8(chinese ? c.chinese : c.english))
                << c.id << ' ' << c.word1 << ' ' << language;
        }
    }
    // "AA" alone is not the acknowledgement of a one-parameter block.
    press("读充电插座电流限制值按钮");
    // Pressing read puts the limit label into Wait. An answer whose first byte is AA instead of
    // selector 00 then leaves it waiting.
    receive("09A1FA17", "AAFFFFFF");
    EXPECT_EQ(text("充电插座电流限制值显示标签"), QStringLiteral("Wait"));
}

TEST_F(ParameterPageTest, ChargerCommandsAndReadingsOfTheModule) {
    struct Press {
        const char* button;
        const char* id;
        const char* word1;
        const char* waiting;
    };
    // Pause and continue share one identifier and differ only in the second byte of word 1, 00 or
    // 01. Reads send FF words.
    const Press presses[] = {
        {"控制充电机暂停充电按钮", "09A0FA24", "0100FFFF", "充电机报告当前暂停状态显示标签"},
        {"控制充电机继续充电按钮", "09A0FA24", "0101FFFF", "充电机报告当前暂停状态显示标签"},
        {"读充电机报告当前暂停状态按钮", "09A0FA22", "FFFFFFFF", "充电机报告当前暂停状态显示标签"},
        {"读直流充电插座温度值按钮", "09A0FA30", "FFFFFFFF", "直流充电插座温度值显示标签"},
        {"读直流充电口电流检测值按钮", "09A0FA32", "FFFFFFFF", "直流充电口电流检测值显示标签"},
        {"读直流充电口独立电流检测标定界面_实时电流值按钮", "09A0FA32", "FFFFFFFF",
         "独立的直流充电口电流检测标定界面_实时电流值显示标签"},
        {"复位充电故障状态按钮", "09A0FA0E", "00FFFFFF", "复位充电故障状态显示标签"},
        {"读CCM版本按钮", "09A0FA38", "00FFFFFF", "CCM模块版本显示标签"},
        {"读充电机12V供电电压按钮", "09A0FA26", "FFFFFFFF", "充电机12V供电电压显示标签"},
    };
    // Each press must send one line and set its label to Wait before any answer arrives.
    for (const Press& p : presses) {
        press(p.button);
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(p.id, p.word1, "FFFFFFFF")})
            << p.button;
        EXPECT_EQ(text(p.waiting), QStringLiteral("Wait")) << p.button;
    }

    struct Case {
        const char* id;
        const char* word1;
        const char* word2;
        const char* label;
        const char* shown;
    };
    // In a state answer, the first byte marks whether the charger was read and the second holds
    // the state: 0101 shows Continue, and 0001 shows Not read. A temperature answer starts with a
    // sensor count followed by signed bytes (FB is -5). A count of 0 or 3 shows No Sensor.
    const Case cases[] = {
        {"09A1FA25", "AAFFFFFF", "FFFFFFFF", "充电机报告当前暂停状态显示标签", "Done"},
        {"09A1FA23", "0101FFFF", "FFFFFFFF", "充电机报告当前暂停状态显示标签", "Continue"},
        {"09A1FA23", "0100FFFF", "FFFFFFFF", "充电机报告当前暂停状态显示标签", "Pause"},
        {"09A1FA23", "0001FFFF", "FFFFFFFF", "充电机报告当前暂停状态显示标签", "Not read"},
        {"09A1FA31", "0123FFFF", "FFFFFFFF", "直流充电插座温度值显示标签", "1: 35,  2: No Sensor"},
        {"09A1FA31", "0223FBFF", "FFFFFFFF", "直流充电插座温度值显示标签", "1: 35,  2: -5"},
        {"09A1FA31", "00FFFFFF", "FFFFFFFF", "直流充电插座温度值显示标签", "No Sensor"},
        {"09A1FA31", "0323FBFF", "FFFFFFFF", "直流充电插座温度值显示标签", "No Sensor"},
        {"09A1FA33", "01FFFFFF", "42410000", "直流充电口电流检测值显示标签", "48.250"},
        {"09A1FA33", "00FFFFFF", "42410000", "直流充电口电流检测值显示标签", "Not used"},
        {"09A1FA33", "00FFFFFF", "42410000", "独立的直流充电口电流检测标定界面_实时电流值显示标签",
         "48.2500"},
        {"09A1FA0F", "00AAFFFF", "FFFFFFFF", "复位充电故障状态显示标签", "Module is received"},
    };
    // The flag 00 shows "Not used" on the charging-port label. The calibration page's label still
    // shows the same single, 48.25, to four decimals.
    for (const Case& c : cases) {
        receive(c.id, c.word1, c.word2);
        EXPECT_EQ(text(c.label), QString::fromUtf8(c.shown)) << c.id << ' ' << c.word1;
    }
}

}  // namespace
}  // namespace bms
