// What the WiFi, data logger, switch control, BIC calibration, NRF24 and factory calibration
// windows' edit boxes accept: texts by their GBK bytes, numbers by their ranges, digit fields by
// their digits, in both languages, and the refused field named in the error notice.

#include "modules/module_window_fixture.h"

namespace bms {
namespace {

using AccessoryInputHintTest = test::ModuleWindowTest;

// Each case gives the window, the edit box's object name, and the tool tip expected in Chinese and
// then in English. Together they cover the tip forms: a text limit in GBK bytes, an inclusive
// integer range with or without a unit, a fixed count of hex digits with hex bounds, a count of
// decimal digits, and a decimal range that excludes its upper bound.
TEST_F(AccessoryInputHintTest, TipsTellTheBytesOfTextsAndTheRangesOfNumbers) {
    const ToolTipCase cases[] = {
        {WindowId::Wifi, "WiFi名称编辑框", "可输入：文本，2 至 30 字节（GBK 编码）",
         "Accepts: text of 2 to 30 bytes (encoded as GBK)"},
        {WindowId::Wifi, "服务器端口编辑框", "可输入：整数，1 至 32766（含两端）",
         "Accepts: integer, from 1 to 32766 (both included)"},
        {WindowId::DataLogger, "月输入编辑框", "可输入：整数，1 至 12（含两端）",
         "Accepts: integer, from 1 to 12 (both included)"},
        {WindowId::DataLogger, "星期输入编辑框", "可输入：整数，0 至 7（含两端）",
         "Accepts: integer, from 0 to 7 (both included)"},
        {WindowId::SwitchControl, "指定编号开关设定时间编辑框",
         "可输入：整数，1 至 4294967（含两端），单位 秒",
         "Accepts: integer, from 1 to 4294967 (both included), unit s"},
        {WindowId::SwitchControl, "指定编号输入编辑框", "可输入：整数，0 至 255（含两端）",
         "Accepts: integer, from 0 to 255 (both included)"},
        {WindowId::BicCalibration, "BIC基准电压设定编辑框",
         "可输入：整数，2400 至 2600（含两端），单位 mV",
         "Accepts: integer, from 2400 to 2600 (both included), unit mV"},
        // Hex digits with their bounds in hex, decimal digits without bounds.
        {WindowId::Nrf24, "结束CANID输入编辑框",
         "可输入：8 位十六进制数字，00000000 至 1FFFFFFF（含两端）",
         "Accepts: 8 hexadecimal digits, from 00000000 to 1FFFFFFF (both included)"},
        {WindowId::FactoryCalibration, "编号7至9位编辑框", "可输入：3 位十进制数字",
         "Accepts: 3 decimal digits"},
        {WindowId::FactoryCalibration, "标定累计工作时间编辑框",
         "可输入：整数，0 至 4294967295（含两端）",
         "Accepts: integer, from 0 to 4294967295 (both included)"},
        // A high bound excluded.
        {WindowId::FactoryCalibration, "标定累计放电电量浮点编辑框",
         "可输入：小数，不小于 0 且小于 1（含 0，不含 1）",
         "Accepts: decimal number, from 0 to below 1 (0 included, 1 excluded)"},
        {WindowId::FactoryCalibration, "操作迟延时间编辑框",
         "可输入：整数，200 至 3000（含两端），单位 mS",
         "Accepts: integer, from 200 to 3000 (both included), unit mS"},
    };
    // The fixture's expectToolTips does the checking for every case.
    expectToolTips(cases);
}

// Each case types a text that the box refuses and clicks the save button that reads it. The click
// must raise an error and send nothing, and its detail must be the field's caption, a colon, and
// that box's tip.
TEST_F(AccessoryInputHintTest, ARefusalNamesTheField) {
    struct Case {
        WindowId window;
        const char* editor;
        const char* text;
        const char* save;
        const char* detail;
    };
    // Why each text is refused: "a" is one byte against a minimum of two, "0" is below the port's
    // 1, "13" is above the month's 12, "2000000" has seven digits where eight are needed,
    // "20000000" is above 1FFFFFFF, "1.0" reaches the excluded bound 1, and "-1" is below 0.
    const Case cases[] = {
        {WindowId::Wifi, "WiFi名称编辑框", "a", "保存WiFi名称按钮",
         "WiFi名称：可输入：文本，2 至 30 字节（GBK 编码）"},
        {WindowId::Wifi, "服务器端口编辑框", "0", "保存服务器端口按钮",
         "服务器端口：可输入：整数，1 至 32766（含两端）"},
        {WindowId::DataLogger, "月输入编辑框", "13", "保存日期按钮",
         "月：可输入：整数，1 至 12（含两端）"},
        {WindowId::Nrf24, "开始CANID输入编辑框", "2000000", "保存开始CANID按钮",
         "开始CANID：可输入：8 位十六进制数字，00000000 至 1FFFFFFF（含两端）"},
        {WindowId::Nrf24, "开始CANID输入编辑框", "20000000", "保存开始CANID按钮",
         "开始CANID：可输入：8 位十六进制数字，00000000 至 1FFFFFFF（含两端）"},
        // The row's caption, and what the first refused of its boxes accepts.
        {WindowId::FactoryCalibration, "标定累计充电电量浮点编辑框", "1.0", "标定累计充电电量按钮",
         "标定 累计充电电量：可输入：小数，不小于 0 且小于 1（含 0，不含 1）"},
        {WindowId::FactoryCalibration, "标定累计充电电量整数编辑框", "-1", "标定累计充电电量按钮",
         "标定 累计充电电量：可输入：整数，0 至 4294967295（含两端）"},
    };
    // The details in the cases are the Chinese ones.
    useEnglish(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        open(c.window);
        // The data logger's four date boxes are each given a valid 1 first, so that the box typed
        // next is the only one refused; for the other windows the loop types nothing.
        for (const char* editor :
             {"年输入编辑框", "月输入编辑框", "日输入编辑框", "星期输入编辑框"})
            if (c.window == WindowId::DataLogger) type(c.window, editor, QStringLiteral("1"));
        type(c.window, c.editor, QString::fromUtf8(c.text));
        click(c.window, c.save);
        EXPECT_TRUE(takeError());
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_EQ(window.errors().detail(), QString::fromUtf8(c.detail));
    }
    // After switching to English, the same kind of refusal is named by the English caption and
    // tip.
    useEnglish(true);
    type(WindowId::DataLogger, "月输入编辑框", QStringLiteral("0"));
    click(WindowId::DataLogger, "保存日期按钮");
    EXPECT_TRUE(takeError());
    EXPECT_EQ(window.errors().detail(),
              QStringLiteral("Month: Accepts: integer, from 1 to 12 (both included)"));
}

}  // namespace
}  // namespace bms
