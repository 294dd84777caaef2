// The fault indication: fault and warning bits of 09A10005 through the real receive path into
// the blinking lamps, the heating and cooling panel with its freshness, and the retry-start
// command with its confirmation code and answer.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "controls/colours.h"
#include "core/codecs.h"
#include "core/request_tracker.h"
#include "core/session.h"
#include "support/main_window_fixture.h"
#include "support/request_recorder.h"

namespace bms {
namespace {

using test::MainWindowTest;

constexpr quint32 kBlue = 16746496;

// In bit order, as the BMC sends them.
constexpr const char* kFaultLamps[] = {
    "BIC通信故障指示灯", "单体电压故障指示灯", "温度故障指示灯", "PCC故障指示灯",
    "绝缘故障指示灯",    "触点故障指示灯",     "参数故障指示灯", "其他故障指示灯",
};
constexpr const char* kWarningLamps[] = {
    "BIC通信预警指示灯", "单体电压预警指示灯", "温度预警指示灯", "PCC预警指示灯",
    "绝缘预警指示灯",    "触点预警指示灯",     "参数预警指示灯", "其他预警指示灯",
};

class FaultLampsTest : public MainWindowTest {
protected:
    void receive(const QString& id, const QString& word1, const QString& word2 = "FFFFFFFF") {
        window.gateway().dispatchLine(
            QStringLiteral("T,00000001,7,%1,%2,%3,\r\n").arg(id, word1, word2).toLatin1());
    }
    // 09A10005 with the given fault and warning bytes and some board temperatures after them.
    void receiveBits(int faults, int warnings) {
        receive("09A10005", hex2(faults) + hex2(warnings) + "191A", "14000082");
    }
    void blink() { emit window.session().warningBlinkTimer().tick(); }
    void secondsPass(int seconds) {
        for (int i = 0; i < seconds; ++i) emit window.session().secondsTimer().tick();
    }
    void refresh() { emit window.session().refreshPages(); }

    std::optional<quint32> fill(const char* lamp) {
        return colourOf(control<QWidget>(lamp), ColourRole::Fill);
    }
    std::optional<quint32> background(const char* label) {
        return colourOf(control<QWidget>(label), ColourRole::Background);
    }
    // Every lamp of both rows: red or orange where the byte's bit is set, white elsewhere.
    void expectLamps(int faults, int warnings) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE(bit);
            EXPECT_EQ(fill(kFaultLamps[bit]), faults & (1 << bit) ? colour::Red : colour::White);
            EXPECT_EQ(fill(kWarningLamps[bit]),
                      warnings & (1 << bit) ? colour::Orange : colour::White);
        }
    }
};

TEST_F(FaultLampsTest, EachBitLightsItsOwnLampInItsRowsColour) {
    for (int bit = 0; bit < 8; ++bit) {
        SCOPED_TRACE(kFaultLamps[bit]);
        receiveBits(1 << bit, 0);
        blink();
        expectLamps(1 << bit, 0);
        receiveBits(0, 1 << bit);
        blink();
        expectLamps(0, 1 << bit);
    }
    // Both bytes at once, with different bits.
    receiveBits(0x81, 0x02);
    blink();
    expectLamps(0x81, 0x02);
}

TEST_F(FaultLampsTest, AFlagShowsOnceAfterEachFrameAndAClearedBitShowsWhite) {
    expectLamps(0, 0);  // white before any frame
    receiveBits(0x81, 0x00);
    blink();
    expectLamps(0x81, 0);
    blink();  // no new frame: the flags were used up
    expectLamps(0, 0);

    // A bit that keeps arriving before every tick stays red.
    for (int tick = 0; tick < 3; ++tick) {
        receiveBits(0x04, 0x40);
        blink();
        expectLamps(0x04, 0x40);
    }
    // Each frame overwrites all flags: a later frame without the bit wins.
    receiveBits(0x04, 0x40);
    receiveBits(0x00, 0x01);
    blink();
    expectLamps(0, 0x01);
}

TEST_F(FaultLampsTest, ConnectPressForgetsOnlyTheBicCommunicationFlags) {
    receiveBits(0xFF, 0xFF);
    emit window.session().connectPressed();
    blink();
    expectLamps(0xFE, 0xFE);
}

TEST_F(FaultLampsTest, ParameterHintFlashesYellowAndRed) {
    std::optional<quint32> previous;
    for (int tick = 0; tick < 4; ++tick) {
        blink();
        const auto now = background("设置提示信息标签");
        ASSERT_TRUE(now == colour::Yellow || now == colour::Red) << tick;
        EXPECT_NE(now, previous) << tick;
        previous = now;
    }
}

TEST_F(FaultLampsTest, ThermalStatusFlashesTheActiveLamps) {
    struct Case {
        const char* status;  // byte 0 of 09A1FE0F
        bool fault, cooling, heating;
    };
    const Case cases[] = {
        {"06", false, true, true},   {"02", false, true, false}, {"04", false, false, true},
        {"01", true, false, false},  {"07", true, true, true},   {"00", false, false, false},
        {"F8", false, false, false},  // bits above 2 mean nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        receive("09A1FE0F", QString::fromLatin1(c.status) + "FFFFFF");
        // An active lamp alternates between white and its colour from whatever it showed.
        std::optional<quint32> cooling, heating, fault;
        for (int tick = 0; tick < 3; ++tick) {
            blink();
            const auto flashed = [](std::optional<quint32> before, quint32 colour) {
                return before == colour::White ? colour : colour::White;
            };
            const auto nowCooling = background("制冷信号指示灯");
            const auto nowHeating = background("加热信号指示灯");
            const auto nowFault = background("加热和制冷模块故障指示灯");
            if (tick > 0) {
                EXPECT_EQ(nowCooling, c.cooling ? flashed(cooling, kBlue) : colour::Grey);
                EXPECT_EQ(nowHeating, c.heating ? flashed(heating, colour::Orange) : colour::Grey);
                EXPECT_EQ(nowFault, c.fault ? flashed(fault, colour::Red) : colour::Black);
            }
            cooling = nowCooling;
            heating = nowHeating;
            fault = nowFault;
        }
        EXPECT_EQ(colourOf(control<QWidget>("加热和制冷模块故障指示灯"), ColourRole::Text),
                  colour::Black);
    }
}

TEST_F(FaultLampsTest, ThermalLampsGoDarkFifteenSecondsAfterTheLastReport) {
    receive("09A1FE0F", "07FFFFFF");
    secondsPass(14);
    blink();
    blink();
    EXPECT_NE(background("制冷信号指示灯"), colour::Grey);
    EXPECT_NE(background("加热信号指示灯"), colour::Grey);
    EXPECT_NE(background("加热和制冷模块故障指示灯"), colour::Black);

    secondsPass(1);
    blink();
    EXPECT_EQ(background("制冷信号指示灯"), colour::Grey);
    EXPECT_EQ(background("加热信号指示灯"), colour::Grey);
    EXPECT_EQ(background("加热和制冷模块故障指示灯"), colour::Black);

    // The next report brings them back; the connect button does not touch the module state.
    receive("09A1FE0F", "02FFFFFF");
    emit window.session().connectPressed();
    blink();
    blink();
    EXPECT_TRUE(background("制冷信号指示灯") == kBlue ||
                background("制冷信号指示灯") == colour::White);
    EXPECT_EQ(background("加热信号指示灯"), colour::Grey);
}

TEST_F(FaultLampsTest, MessageLampIsGreenForOneRefreshAfterEachReport) {
    refresh();
    EXPECT_EQ(background("加热和制冷模块报文指示灯"), colour::LightGrey);
    receive("09A1FE0F", "00FFFFFF");
    EXPECT_EQ(background("加热和制冷模块报文指示灯"), colour::LightGrey) << "shown on refresh";
    refresh();
    EXPECT_EQ(background("加热和制冷模块报文指示灯"), colour::Green);
    refresh();
    EXPECT_EQ(background("加热和制冷模块报文指示灯"), colour::LightGrey);
}

class RetryStartTest : public FaultLampsTest {
protected:
    RetryStartTest() {
        useSerialLink();
        markConnected();
        control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("1"));
    }
    void press(const char* code) {
        control<QLineEdit>("重新尝试启动确认码编辑框")->setText(QString::fromUtf8(code));
        control<QPushButton>("重新尝试启动按钮")->click();
    }

    test::RequestRecorder recorder;
};

TEST_F(RetryStartTest, SentOnlyWithTheConfirmationCode) {
    press("411");
    EXPECT_EQ(link.serial, QList<QByteArray>{"T,00000001,6,09A0001E,01FFFFFF,FFFFFFFF,\r\n"});
    EXPECT_EQ(text("重新尝试启动确认码编辑框"), QString());
    EXPECT_EQ(text("重新尝试启动回应显示标签"), QStringLiteral("Wait"));
    EXPECT_FALSE(window.errors().isRaised());
}

TEST_F(RetryStartTest, AnyOtherTextIsRefusedAndKept) {
    for (const char* code : {"124", "123", "411 ", " 411", "", "4110"}) {
        SCOPED_TRACE(code);
        link.serial.clear();
        window.errors().clear();
        press(code);
        EXPECT_TRUE(link.serial.isEmpty());
        EXPECT_TRUE(window.errors().isRaised());
        EXPECT_EQ(text("重新尝试启动确认码编辑框"), QString::fromUtf8(code));
        EXPECT_EQ(text("重新尝试启动回应显示标签"), QStringLiteral("*"));
    }
}

// Each answer after its own press: a refusal, whatever its status, shows "Error" with the error
// notice and is recorded refused.
TEST_F(RetryStartTest, AnAcceptedRetryIsReceivedAndARefusedOneAnError) {
    window.requests().addObserver(&recorder);
    struct Case {
        const char* word1;
        const char* shown;
        bool error;
        RequestOutcome outcome;
    };
    const Case cases[] = {
        {"0155FFFF", "Error", true, RequestOutcome::Refused},
        {"0100FFFF", "Error", true, RequestOutcome::Refused},
        {"01AAFFFF", "BMS is received", false, RequestOutcome::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word1);
        window.errors().clear();
        recorder.ended.clear();
        press("411");
        receive("09A1001F", c.word1);
        EXPECT_EQ(text("重新尝试启动回应显示标签"), QString::fromUtf8(c.shown));
        EXPECT_EQ(window.errors().isRaised(), c.error);
        ASSERT_EQ(recorder.ended.size(), 1);
        EXPECT_EQ(recorder.ended.first().outcome, c.outcome);
    }

    // The setting-mode answers on the same identifier are not the retry's.
    recorder.ended.clear();
    press("411");
    for (const char* settingMode : {"0055FFFF", "00AAFFFF"}) {
        receive("09A1001F", settingMode);
        EXPECT_EQ(text("重新尝试启动回应显示标签"), WaitText) << settingMode;
    }
    EXPECT_TRUE(recorder.ended.isEmpty());
    window.requests().removeObserver(&recorder);
}

TEST_F(RetryStartTest, ARetryWithoutAnswerShowsNoAnswerAfterTheDeadline) {
    window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
    press("411");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return text("重新尝试启动回应显示标签") == QStringLiteral("No answer"); }, 5000));
}

}  // namespace
}  // namespace bms
