// The fault lamps, the heating and cooling panel and the record counters against the
// simulated BMC over TCP.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "controls/colours.h"
#include "core/codecs.h"
#include "e2e/e2e_fixture.h"

namespace bms::test {
namespace {

// The cooling lamp's expected background, in the same quint32 form that colourOf returns.
constexpr quint32 kBlue = 16746496;

// Connects in network mode 1 and reads lamp colours from the window and record counters from the
// simulator itself.
class FaultsRecordsEndToEndTest : public EndToEndTest {
protected:
    // Alarms forced before the first poll, so nothing from the schedule shows first.
    void connectWith(std::uint16_t faultWord, sim::SimOptions options = {}) {
        startSimulator(options).responder().alarms().forceFaultWord(faultWord);
        useNetwork(1, simulator->serverPort());
        pressConnect();
        // An ASSERT inside this void helper returns only from the helper, so callers still go on
        // after a failed connect.
        ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("停止"); }));
    }
    std::optional<quint32> colour(const char* name, ColourRole role) {
        return colourOf(window.controls().widget(QString::fromUtf8(name)), role);
    }
    bool lit(const char* lamp, quint32 colour) {
        // Compares an optional with a value, so a control whose colour cannot be read never counts
        // as lit.
        return this->colour(lamp, ColourRole::Fill) == colour;
    }
    // Reads the value the simulated BMC holds, not what the tool displays.
    double counter(sim::Counter which) { return simulator->responder().records().value(which); }
    void clearWith(const char* button, const char* box, const char* code) {
        // The code is typed before the click, so the clear request is built with that code.
        control<QLineEdit>(box)->setText(QString::fromUtf8(code));
        control<QPushButton>(button)->click();
    }
    bool sentRequest(const char* id) {
        // Scans every line the monitor recorded as sent since the fixture attached it to the frame
        // log.
        for (const QString& line : monitor.sent)
            if (line.contains(QLatin1StringView(id))) return true;
        return false;
    }
};

// forceFaultWord replaces the whole word, so lamps whose bits drop out of the new word must turn
// back to white.
TEST_F(FaultsRecordsEndToEndTest, FaultLampsFollowTheSimulatorsBits) {
    connectWith(0x8102);  // BIC communication and "other" faults, cell-voltage warning
    ASSERT_TRUE(waitFor([&] {
        return lit("BIC通信故障指示灯", colour::Red) && lit("其他故障指示灯", colour::Red) &&
               lit("单体电压预警指示灯", colour::Orange);
    }));
    EXPECT_TRUE(lit("单体电压故障指示灯", colour::White));
    EXPECT_TRUE(lit("BIC通信预警指示灯", colour::White));

    simulator->responder().alarms().forceFaultWord(0x1000);  // insulation fault only
    ASSERT_TRUE(waitFor([&] { return lit("绝缘故障指示灯", colour::Red); }));
    EXPECT_TRUE(lit("BIC通信故障指示灯", colour::White));
    EXPECT_TRUE(lit("其他故障指示灯", colour::White));
    EXPECT_TRUE(lit("单体电压预警指示灯", colour::White));
}

// The pack gets a thermal module with both the heating and cooling bits set. The message lamp must
// turn green, cooling blue and heating orange.
TEST_F(FaultsRecordsEndToEndTest, ThermalPanelShowsTheModulesStatus) {
    sim::SimOptions options;
    options.pack.thermalModule = true;
    startSimulator(options).responder().alarms().forceThermalStatus(sim::kThermalHeating |
                                                                    sim::kThermalCooling);
    useNetwork(1, simulator->serverPort());
    pressConnect();
    EXPECT_TRUE(waitFor([&] {
        return colour("加热和制冷模块报文指示灯", ColourRole::Background) == colour::Green;
    }));
    EXPECT_TRUE(waitFor([&] { return colour("制冷信号指示灯", ColourRole::Background) == kBlue; }));
    EXPECT_TRUE(waitFor(
        [&] { return colour("加热信号指示灯", ColourRole::Background) == colour::Orange; }));
    // Checked once after the waits, when the panel has been refreshed; no thermal fault was
    // forced.
    EXPECT_EQ(colour("加热和制冷模块故障指示灯", ColourRole::Background), colour::Black);
}

TEST_F(FaultsRecordsEndToEndTest, RunTimeSubtotalIsReadAndClearedWithTheCode) {
    connectWith(0);
    // The counter is floored and printed without decimals to match the display (12.7 gives "12").
    // It must be nonzero so the clear can be seen.
    const QString before = QString::number(std::floor(counter(sim::Counter::RunSubtotal1)), 'f', 0);
    ASSERT_NE(before, QStringLiteral("0"));
    control<QPushButton>("读运行时间小计1按钮")->click();
    ASSERT_TRUE(waitFor([&] { return text("运行时间小计1显示") == before; }));

    // A wrong code must raise an error, send no line containing the clear request id and leave the
    // display as it was. Only the later code "411" clears.
    clearWith("清时间小计1按钮", "清时间小计1确认码编辑框", "123");
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_FALSE(sentRequest("09A00028"));
    EXPECT_EQ(text("运行时间小计1显示"), before);

    clearWith("清时间小计1按钮", "清时间小计1确认码编辑框", "411");
    ASSERT_TRUE(waitFor([&] { return text("运行时间小计1显示") == QStringLiteral("Done"); }));
    EXPECT_EQ(counter(sim::Counter::RunSubtotal1), 0.0);
    control<QPushButton>("读运行时间小计1按钮")->click();
    ASSERT_TRUE(waitFor([&] { return text("运行时间小计1显示") == QStringLiteral("0"); }));
}

TEST_F(FaultsRecordsEndToEndTest, EnergyCountersShowWholeKilowattHoursAndTheRemainder) {
    connectWith(0);
    const double total = counter(sim::Counter::TotalDischargedKwh);
    control<QPushButton>("读总累计放电电量按钮")->click();
    ASSERT_TRUE(waitFor([&] { return text("总累计放电电量显示") != QStringLiteral("Wait"); }));
    // A tolerance of 0.0005 is half the last of the three decimals shown.
    EXPECT_NEAR(text("总累计放电电量显示").toDouble(), total, 0.0005);
    EXPECT_EQ(text("总累计放电电量显示"), formatDecimal3(total));

    clearWith("清放电电量小计2按钮", "清放电电量小计2确认码编辑框", "411");
    ASSERT_TRUE(waitFor([&] { return text("放电电量小计2显示") == QStringLiteral("Done"); }));
    control<QPushButton>("读放电电量小计2按钮")->click();
    ASSERT_TRUE(waitFor([&] { return text("放电电量小计2显示") == QStringLiteral("0.000"); }));
    // The lifetime total is not cleared with the subtotal.
    EXPECT_EQ(counter(sim::Counter::TotalDischargedKwh), total);
}

}  // namespace
}  // namespace bms::test
