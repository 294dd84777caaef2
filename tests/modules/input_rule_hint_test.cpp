// What a module window's editors accept: the description of each input rule, its agreement
// with the rule's own check at the bounds, the tool tips of a window in both languages (the DC
// meter's range inputs too), and the refused field named in the error notice.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <limits>
#include <memory>

#include "modules/input_rule.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

// Checks that the text describeAccepted gives for each accepted-input description agrees with what
// encodeInput takes and refuses at its bounds, in Chinese and English. The pure tests build rules
// or AcceptedInput values directly; the fixture tests open module windows, read editor tool tips,
// or type a bad value, click save and read window.errors().detail(), expecting no frame and an
// error. The display language set through useEnglish must reach a window's tips whether it is
// chosen before the window opens or while it is open, and the refusal detail names the field by
// its row title or caption.
TEST(InputRuleHintTest, EachRuleKindIsDescribedAsItsCheckDecides) {
    struct Case {
        InputRule rule;
        ValueKind kind;
        const char* unit;
        const char* chinese;
        const char* english;
        // Inputs at the bounds: the first accepted, the second refused by encodeInput.
        const char* accepted;
        const char* refused;
    };
    const Case cases[] = {
        {rule::integer(100, 10000), ValueKind::Word16, "mS",
         "可输入：整数，100 至 10000（含两端），单位 mS",
         "Accepts: integer, from 100 to 10000 (both included), unit mS", "10000", "10001"},
        // The field and 0 bound an integer rule too.
        {rule::integer(-5), ValueKind::Byte, nullptr, "可输入：整数，0 至 255（含两端）",
         "Accepts: integer, from 0 to 255 (both included)", "255", "256"},
        {rule::integer(-5, 10), ValueKind::Word16, nullptr, "可输入：整数，0 至 10（含两端）",
         "Accepts: integer, from 0 to 10 (both included)", "0", "-1"},
        {rule::atLeast(0.5), ValueKind::Single, "V", "可输入：小数，不小于 0.5（含 0.5），单位 V",
         "Accepts: decimal number, at least 0.5 (0.5 included), unit V", "0.5", "0.49"},
        {rule::above(0), ValueKind::Single, "", "可输入：小数，大于 0（不含 0）",
         "Accepts: decimal number, above 0 (0 excluded)", "0.001", "0"},
        {rule::anyNumber(), ValueKind::Single, nullptr, "可输入：小数，任意有限数值",
         "Accepts: decimal number, any finite number", "-12.5", "x"},
    };
    // Each rule is described through acceptedInput and then tested by encodeInput on a fresh
    // parentless QLineEdit per case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        // A null unit and an empty unit both leave the unit clause out, as the two no-unit cases
        // show.
        const AcceptedInput accepted = acceptedInput(c.rule, c.kind, c.unit);
        EXPECT_EQ(describeAccepted(accepted, Language::Chinese), QString::fromUtf8(c.chinese));
        EXPECT_EQ(describeAccepted(accepted, Language::English), QString::fromUtf8(c.english));
        QLineEdit edit;
        edit.setText(QString::fromUtf8(c.accepted));
        // The accepted bound must yield a value and the refused one no value, so text and check
        // cannot drift apart.
        EXPECT_TRUE(encodeInput(c.rule, c.kind, &edit).has_value());
        edit.setText(QString::fromUtf8(c.refused));
        EXPECT_FALSE(encodeInput(c.rule, c.kind, &edit).has_value());
    }
    // selection(5) is described as six items, one more than its argument.
    const AcceptedInput selection = acceptedInput(rule::selection(5), ValueKind::Byte);
    EXPECT_EQ(describeAccepted(selection, Language::Chinese),
              QStringLiteral("可输入：列表中的 6 项之一"));
    EXPECT_EQ(describeAccepted(selection, Language::English),
              QStringLiteral("Accepts: one of the 6 items of the list"));
}

TEST(InputRuleHintTest, EachBoundIsSaidIncludedOrExcludedOnItsOwn) {
    using Form = AcceptedInput::Form;
    // An infinite low bound, written as -kNone, drops the lower clause and leaves only "below".
    constexpr double kNone = std::numeric_limits<double>::infinity();
    struct Case {
        AcceptedInput accepted;
        const char* chinese;
        const char* english;
    };
    // Fields left out of a designated initializer keep their defaults; the integer case with only
    // high set gets an "at most" text with no lower bound.
    const Case cases[] = {
        {{.form = Form::Decimal, .low = 0, .high = 1, .highExcluded = true},
         "可输入：小数，不小于 0 且小于 1（含 0，不含 1）",
         "Accepts: decimal number, from 0 to below 1 (0 included, 1 excluded)"},
        {{.form = Form::Decimal,
          .low = -0.5,
          .high = 2.25,
          .lowExcluded = true,
          .highExcluded = true},
         "可输入：小数，大于 -0.5 且小于 2.25（不含两端）",
         "Accepts: decimal number, above -0.5 and below 2.25 (both excluded)"},
        {{.form = Form::Decimal, .low = -kNone, .high = 0.0000001, .highExcluded = true},
         "可输入：小数，小于 0.0000001（不含 0.0000001）",
         "Accepts: decimal number, below 0.0000001 (0.0000001 excluded)"},
        {{.form = Form::Integer, .high = 4294967295},
         "可输入：整数，不大于 4294967295（含 4294967295）",
         "Accepts: integer, at most 4294967295 (4294967295 included)"},
        // Digits: bounds in their base with the field's digits.
        {{.form = Form::Digits, .low = 0x10, .high = 0xFFF, .count = 4, .base = 16},
         "可输入：4 位十六进制数字，0010 至 0FFF（含两端）",
         "Accepts: 4 hexadecimal digits, from 0010 to 0FFF (both included)"},
        {{.form = Form::DigitsAndLetters, .low = 1, .high = 11},
         "可输入：1 至 11 个字符，仅限数字和英文字母",
         "Accepts: 1 to 11 characters, digits and letters only"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describeAccepted(c.accepted, Language::Chinese), QString::fromUtf8(c.chinese));
        EXPECT_EQ(describeAccepted(c.accepted, Language::English), QString::fromUtf8(c.english));
    }
}

constexpr WindowId Ac = WindowId::AcMeter;

// Reads the tool tip of a part of the AC meter window.
class ModuleInputHintTest : public test::ModuleWindowTest {
protected:
    QString tip(const char* editor) { return part<QWidget>(Ac, editor)->toolTip(); }
};

TEST_F(ModuleInputHintTest, TipsFollowTheLanguageWhetherTheWindowOpensBeforeOrAfter) {
    const auto expectTips = [this](bool english) {
        EXPECT_EQ(tip("通信周期设置编辑框"),
                  english ? QStringLiteral("Accepts: integer, from 100 to 10000 (both included), "
                                           "unit mS")
                          : QStringLiteral("可输入：整数，100 至 10000（含两端），单位 mS"));
        EXPECT_EQ(tip("电压互感器倍率设置编辑框"),
                  english ? QStringLiteral("Accepts: decimal number, above 0 (0 excluded)")
                          : QStringLiteral("可输入：小数，大于 0（不含 0）"));
        EXPECT_EQ(tip("通信波特率选择组合框"),
                  english ? QStringLiteral("Accepts: one of the 6 items of the list")
                          : QStringLiteral("可输入：列表中的 6 项之一"));
    };
    // Chinese is set before the window opens, then English while it is open, then the window is
    // reopened; the tips must follow each step.
    useEnglish(false);
    open(Ac);
    expectTips(false);
    useEnglish(true);
    expectTips(true);
    closeWindow(Ac);
    open(Ac);
    expectTips(true);
}

TEST_F(ModuleInputHintTest, ARefusedInputNamesTheRowTitle) {
    for (const bool english : {false, true}) {
        useEnglish(english);
        open(Ac);
        // 50 lies below the rule's 100, so the save is refused.
        type(Ac, "通信周期设置编辑框", QStringLiteral("50"));
        click(Ac, "保存通信周期按钮");
        EXPECT_TRUE(takeError());
        EXPECT_TRUE(takeSent().isEmpty());
        // The detail is the row title, a colon and the rule text: ": " in English, a full-width
        // colon in Chinese.
        EXPECT_EQ(window.errors().detail(),
                  english
                      ? QStringLiteral("Report period: Accepts: integer, from 100 to 10000 "
                                       "(both included), unit mS")
                      : QStringLiteral("通信周期：可输入：整数，100 至 10000（含两端），单位 mS"));
        closeWindow(Ac);
    }
}

constexpr WindowId Dc = WindowId::DcMeter;
constexpr WindowId Thermal = WindowId::ThermalModule;
constexpr WindowId Ems = WindowId::Ems;
constexpr WindowId Insulation = WindowId::Insulation;
constexpr WindowId Charger = WindowId::ChargerModule;

// Inputs that a window checks itself rather than through a register row's rule.
TEST_F(ModuleInputHintTest, InputsCheckedByTheirWindowSayWhatTheyAccept) {
    const ToolTipCase cases[] = {
        {Dc, "电压量程选择组合框", "可输入：列表中的 3 项之一",
         "Accepts: one of the 3 items of the list"},
        {Dc, "电流量程增减幅度选择组合框", "可输入：列表中的 4 项之一",
         "Accepts: one of the 4 items of the list"},
        {Dc, "电压量程扩展电阻值编辑框", "可输入：小数，不小于 0（含 0），单位 Kohm",
         "Accepts: decimal number, at least 0 (0 included), unit Kohm"},
        // A bound below 0.0001 in plain digits.
        {Dc, "电流传感器输出值编辑框", "可输入：小数，大于 0.0000001（不含 0.0000001），单位 A/mV",
         "Accepts: decimal number, above 0.0000001 (0.0000001 excluded), unit A/mV"},
        // A whole part of 32 bits: below 2^32.
        {Dc, "正向总电能编辑框",
         "可输入：小数，不小于 0 且小于 4294967296（含 0，不含 4294967296），单位 kWh",
         "Accepts: decimal number, from 0 to below 4294967296 (0 included, 4294967296 "
         "excluded), unit kWh"},
        {Thermal, "制冷开启温度_设定编辑框", "可输入：整数，-100 至 120（含两端）",
         "Accepts: integer, from -100 to 120 (both included)"},
        {Thermal, "加热使能_选择组合框", "可输入：列表中的 2 项之一",
         "Accepts: one of the 2 items of the list"},
        {Ems, "控制启动时间设置编辑框", "可输入：小数，1 至 255（含两端），单位 秒",
         "Accepts: decimal number, from 1 to 255 (both included), unit s"},
        {Charger, "电压编辑框", "可输入：小数，任意有限数值",
         "Accepts: decimal number, any finite number"},
    };
    expectToolTips(cases);
}

TEST_F(ModuleInputHintTest, ARefusalOfAnInputCheckedByItsWindowNamesTheField) {
    struct Case {
        bool english;
        WindowId window;
        const char* edit;  // typed into, or nullptr
        const char* text;
        const char* save;
        const char* detail;
    };
    const Case cases[] = {
        {false, Dc, nullptr, "", "保存电压量程选择按钮",
         "电压量程（V）：可输入：列表中的 3 项之一"},
        {false, Dc, nullptr, "", "加大电压量程按钮", "电压量程（V）：可输入：列表中的 4 项之一"},
        {false, Dc, "电流传感器输出值编辑框", "0", "保存电流量程按钮",
         "传感器输出值：可输入：小数，大于 0.0000001（不含 0.0000001），单位 A/mV"},
        {true, Dc, "电流传感器输出值编辑框", "x", "保存电流量程按钮",
         "Sensor output: Accepts: decimal number, above 0.0000001 (0.0000001 excluded), "
         "unit A/mV"},
        {false, Dc, "反向总电能编辑框", "4294967296", "保存反向总电能按钮",
         "反向总电能：可输入：小数，不小于 0 且小于 4294967296（含 0，不含 4294967296），单位 "
         "kWh"},
        {true, Thermal, "制冷开启温度_设定编辑框", "121", "保存_制冷开启温度_按钮",
         "Cooling ON temperature: Accepts: integer, from -100 to 120 (both included)"},
        // The caption's own colon is not doubled.
        {false, Ems, "控制启动时间设置编辑框", "0.5", "设定时间单次运行控制按钮",
         "运行时间：可输入：小数，1 至 255（含两端），单位 秒"},
        {false, Insulation, "霍尔互感器规格设置编辑框", "0", "保存霍尔互感器规格按钮",
         "霍尔互感器规格：可输入：小数，大于 0（不含 0），单位 mA"},
        // The test command is checked when its periodic box is ticked.
        {false, Charger, "电流编辑框", "x", "选择框1", "电流：可输入：小数，任意有限数值"},
    };
    // Windows are opened per case and not closed, so later cases for the same window reuse
    // whatever it already holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        useEnglish(c.english);
        open(c.window);
        if (c.edit) type(c.window, c.edit, QString::fromUtf8(c.text));
        click(c.window, c.save);
        EXPECT_TRUE(takeError());
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_EQ(window.errors().detail(), QString::fromUtf8(c.detail));
    }
    // The extension's resistor, when the extension is on.
    part<QAbstractButton>(Dc, "电压量程扩展功能选择框")->click();
    type(Dc, "电压量程扩展电阻值编辑框", QStringLiteral("-1"));
    click(Dc, "保存电压量程选择按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(window.errors().detail(),
              QStringLiteral("电压量程（V）：可输入：小数，不小于 0（含 0），单位 Kohm"));
}

}  // namespace
}  // namespace bms
