// Calibrating the measuring channels: the scales of method 1 (inputs parsed as singles, the
// formula in double, the result rounded to a single), the steps of method 2, the zero points,
// the built-in resistor lock, and the refusals that keep a bad scale from reaching the BMC.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <bit>
#include <functional>

#include "controls/colours.h"

#include "params/calibration_math.h"
#include "params/parameter_fixture.h"

namespace bms {
namespace {

using test::ParameterPageTest;
using test::requestLine;

QString bits(std::optional<float> value) {
    return value ? hex8(std::bit_cast<std::uint32_t>(*value)) : QStringLiteral("refused");
}

TEST(CalibrationMath, ScalesParseSinglesComputeInDoubleAndRoundOnce) {
    // 0.6 read as a single gives 3A7001E1; read as a double it would give 3A7001E0.
    EXPECT_EQ(bits(currentScale(QStringLiteral("0.6"), 0)), QStringLiteral("3A7001E1"));
    EXPECT_NE(bits(float(0.6 * 50 / 32767)), QStringLiteral("3A7001E1"));
    EXPECT_EQ(bits(currentScale(QStringLiteral("1.5"), 2)), QStringLiteral("3A96012C"));
    EXPECT_EQ(bits(voltageScale(QStringLiteral("0"), QStringLiteral("800"), QStringLiteral("10"))),
              QStringLiteral("3BCA80CB"));
    struct Step {
        int index;
        bool increase;
        const char* factor;
    };
    for (const Step& step :
         {Step{3, true, "3F8CCCCD"}, Step{0, false, "3F7FF972"}, Step{2, true, "3F8147AE"},
          Step{1, false, "3F7FBE77"}, Step{0, true, "3F800347"}})
        EXPECT_EQ(bits(stepFactor(step.index, step.increase)), QString::fromLatin1(step.factor))
            << step.index << (step.increase ? " up" : " down");
}

TEST(CalibrationMath, RefusesInputsThatWouldSendABadScale) {
    // A zero or negative sensitivity would blind the over-current protection.
    for (const char* sensitivity : {"0", "-0.6", "", "0.6A", "1e3", "0.00000001",
                                    "1000000000000000000000000000000000000000000"})
        EXPECT_EQ(bits(currentScale(QString::fromLatin1(sensitivity), 0)),
                  QStringLiteral("refused"))
            << sensitivity;
    EXPECT_FALSE(currentScale(QStringLiteral("0.6"), -1));
    EXPECT_FALSE(currentScale(QStringLiteral("0.6"), 3));
    EXPECT_FALSE(voltageScale(QStringLiteral("0"), QStringLiteral("800"), QStringLiteral("0")));
    EXPECT_FALSE(voltageScale(QStringLiteral("-1"), QStringLiteral("800"), QStringLiteral("10")));
    EXPECT_TRUE(voltageScale(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10")));
    EXPECT_FALSE(stepFactor(-1, true));
    // The zero point typed is the zero point sent: an unsigned integer in 20000..40000.
    for (const char* zero : {"19999", "40001", "3e4", "30000.5", "", "-30000", " 30000"})
        EXPECT_FALSE(manualZero(QString::fromLatin1(zero))) << zero;
    EXPECT_EQ(manualZero(QStringLiteral("20000")), 20000);
    EXPECT_EQ(manualZero(QStringLiteral("40000")), 40000);
}

TEST_F(ParameterPageTest, CurrentChannelsSendTheirScaleAndStepsOnTheirOwnIdentifier) {
    type("电流传感器参数输入编辑框", "0.6");
    press("电流检测标定按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0011E", "00FFFFFF", "3A7001E1")});
    EXPECT_EQ(text("总电流量程显示标签"), QStringLiteral("Wait"));

    control<QComboBox>("直流充电口模块型号选择组合框")->setCurrentIndex(2);
    type("直流充电口电流传感器参数输入编辑框", "1.5");
    press("直流充电口电流检测标定按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0FA1A", "00FFFFFF", "3A96012C")});

    control<QComboBox>("直流充电口电流步进标定选择组合框")->setCurrentIndex(3);
    press("直流充电口电流检测步进微调加大按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0FA1A", "01FFFFFF", "3F8CCCCD")});
    press("总电流检测步进微调减小按钮");  // "0.01%" at start
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0011E", "01FFFFFF", "3F7FF972")});
    EXPECT_FALSE(window.errors().isRaised());

    for (const char* sensitivity : {"0", "-1", "x"})
        expectRefused("电流传感器参数输入编辑框", sensitivity, "电流检测标定按钮",
                      "总电流量程显示标签");
    control<QComboBox>("BMC型号选择组合框")->setCurrentIndex(-1);
    expectRefused("电流传感器参数输入编辑框", "0.6", "电流检测标定按钮", "总电流量程显示标签");
    control<QComboBox>("总电流步进标定选择组合框")->setCurrentIndex(-1);
    expectRefused("电流传感器参数输入编辑框", "", "总电流检测步进微调加大按钮",
                  "总电流量程显示标签");
}

TEST_F(ParameterPageTest, ZeroPointsAreSetAutomaticallyOrAsTyped) {
    press("自动设置电流传感器零位按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00122", "00FFFFFF", "FFFFFFFF")});
    EXPECT_EQ(text("电流传感器零位显示标签"), QStringLiteral("Wait"));
    struct Case {
        const char* text;
        const char* word1;
    };
    for (const Case& c :
         {Case{"32768", "018000FF"}, Case{"40000", "019C40FF"}, Case{"20000", "014E20FF"}}) {
        type("电流传感器零位值编辑框", c.text);
        press("手动设置电流传感器零位按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00122", c.word1, "FFFFFFFF")});
    }
    type("直流充电口电流传感器零位值编辑框", "30000");
    press("直流充电口手动设置电流传感器零位按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0FA1E", "017530FF", "FFFFFFFF")});
    for (const char* zero : {"19999", "40001", "3e4"})
        expectRefused("电流传感器零位值编辑框", zero, "手动设置电流传感器零位按钮",
                      "电流传感器零位显示标签");

    receive("09A10121", "8003FFFF");
    EXPECT_EQ(text("电流传感器零位显示标签"), QStringLiteral("32771"));
    receive("09A1FA1F", "55FFFFFF");  // refused
    EXPECT_EQ(text("直流充电口电流传感器零位显示标签"), QStringLiteral("Error"));
    receive("09A1FA1F", "AAFFFFFF");
    EXPECT_EQ(text("直流充电口电流传感器零位显示标签"), QStringLiteral("Done"));
}

TEST_F(ParameterPageTest, BuiltInResistorsAreLockedUntilTicked) {
    auto* lock = control<QCheckBox>("修改内置分压电阻选择框");
    auto* ra = control<QLineEdit>("内置电阻RA编辑框");
    auto* rb = control<QLineEdit>("内置电阻RB编辑框");
    EXPECT_FALSE(lock->isChecked());
    EXPECT_FALSE(ra->isEnabled());
    EXPECT_FALSE(rb->isEnabled());
    EXPECT_EQ(ra->text(), QStringLiteral("800"));
    EXPECT_EQ(rb->text(), QStringLiteral("10"));

    press("总电压检测标定按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0011A", "00FFFFFF", "3BCA80CB")});

    lock->click();
    EXPECT_TRUE(ra->isEnabled());
    type("内置电阻RA编辑框", "900");
    expectRefused("内置电阻RB编辑框", "0", "总电压检测标定按钮", "总电压量程显示标签");
    expectRefused("扩展电阻编辑框", "-1", "总电压检测标定按钮", "总电压量程显示标签");
    lock->click();
    EXPECT_FALSE(ra->isEnabled());
    EXPECT_EQ(ra->text(), QStringLiteral("800"));
    EXPECT_EQ(rb->text(), QStringLiteral("10"));

    control<QComboBox>("总电压步进标定选择组合框")->setCurrentIndex(2);
    press("总电压检测步进微调加大按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0011A", "01FFFFFF", "3F8147AE")});
    receive("09A1011B", "AAFFFFFF");
    EXPECT_EQ(text("总电压量程显示标签"), QStringLiteral("Done"));
    receive("09A10119", "43CA8000");
    EXPECT_EQ(text("总电压量程显示标签"), QStringLiteral("405.000"));
}

// A calibration sends a scale, a factor or a zero point and is read back as what it gives: the
// range of the new scale (the scale times the counts of full scale), the range read before
// times the step's factor, or the zero point set. A step with no range read since the last
// calibration has nothing to be compared with and is not read back.
TEST_F(ParameterPageTest, CalibrationsAreReadBackAsWhatTheyGive) {
    const auto selectStep = [&](int item, const char* button) {
        return [=, this] {
            control<QComboBox>("总电压步进标定选择组合框")->setCurrentIndex(item);
            press(button);
        };
    };
    const auto calibrateVoltage = [&] {
        type("扩展电阻编辑框", "0");
        press("总电压检测标定按钮");  // Ra 800, Rb 10: 81 x 5 V
    };
    const auto calibrateCurrent = [&] {
        control<QComboBox>("BMC型号选择组合框")->setCurrentIndex(0);
        type("电流传感器参数输入编辑框", "0.6");  // x 50 mV: 30 A
        press("电流检测标定按钮");
    };
    const auto setZero = [&] {
        type("电流传感器零位值编辑框", "30000");
        press("手动设置电流传感器零位按钮");
    };
    const auto increase = selectStep(0, "总电压检测步进微调加大按钮");
    const auto decrease = selectStep(2, "总电压检测步进微调减小按钮");
    struct Case {
        const char* name;
        const char* before;  // the range answered before, word 1; nullptr: none
        std::function<void()> calibrate;
        const char* write;
        const char* label;
        const char* read;   // nullptr: not read back
        const char* held;   // word 1 of the read-back's answer
        const char* shown;  // in the tool tip
        bool matches;
    };
    // The first case has the window as it starts: no range read yet.
    const Case cases[] = {
        {"step with no range read", nullptr, increase, "09A0011A", "总电压量程显示标签", nullptr,
         nullptr, nullptr, true},
        {"voltage scale kept", nullptr, calibrateVoltage, "09A0011A", "总电压量程显示标签",
         "09A00118", "43CA8000", "405.000", true},
        {"voltage scale not kept", nullptr, calibrateVoltage, "09A0011A", "总电压量程显示标签",
         "09A00118", "43CA852F", "405.0405", false},
        {"0.01 % up", "43CA8000", increase, "09A0011A", "总电压量程显示标签", "09A00118",
         "43CA852F", "405.0405", true},
        {"1 % down", "43CA8000", decrease, "09A0011A", "总电压量程显示标签", "09A00118", "43C8799B",
         "400.95004", true},
        {"step not kept", "43CA8000", increase, "09A0011A", "总电压量程显示标签", "09A00118",
         "43CA8000", "405.000", false},
        {"current scale kept", nullptr, calibrateCurrent, "09A0011E", "总电流量程显示标签",
         "09A0011C", "41F00001", "30.000002", true},
        {"zero point kept", nullptr, setZero, "09A00122", "电流传感器零位显示标签", "09A00120",
         "7530FFFF", "30000", true},
        {"zero point not kept", nullptr, setZero, "09A00122", "电流传感器零位显示标签", "09A00120",
         "7531FFFF", "30001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = control<QLabel>(c.label);
        const QByteArray answer =
            QByteArray::number(hexToInt(QLatin1StringView(c.write)) + 0x10001, 16)
                .toUpper()
                .rightJustified(8, '0');
        if (c.before) receive("09A10119", c.before);
        c.calibrate();
        ASSERT_EQ(takeSent().size(), 1);
        window.errors().clear();
        receive(answer, "AAFFFFFF");
        EXPECT_EQ(label->text(), "Done");
        if (!c.read) {
            EXPECT_TRUE(takeSent().isEmpty());
            continue;
        }
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(c.read, "FFFFFFFF", "FFFFFFFF")});
        const QByteArray readAnswer =
            QByteArray::number(hexToInt(QLatin1StringView(c.read)) + 0x10001, 16)
                .toUpper()
                .rightJustified(8, '0');
        receive(readAnswer, c.held);
        EXPECT_EQ(label->text(), "Done");
        EXPECT_EQ(label->toolTip(), QStringLiteral("Read back: ") + QString::fromLatin1(c.shown));
        EXPECT_EQ(colourOf(label, ColourRole::Text) == colour::Red, !c.matches);
        EXPECT_EQ(window.errors().isRaised(), !c.matches);
    }
}

}  // namespace
}  // namespace bms
