// Writes against a simulated BMC that refuses, stays silent, answers as another board or keeps
// another value than the one saved, over TCP: what the row shows, the error notice, and what a
// record of the writes hears.

#include <QCheckBox>
#include <QLabel>

#include "controls/colours.h"
#include "core/change_journal.h"
#include "core/request_tracker.h"
#include "e2e/module_e2e.h"
#include "support/request_recorder.h"

namespace bms::test {
namespace {

sim::RequestRule rule(const char* text) {
    return sim::RequestRule::parse(QString::fromLatin1(text)).value();
}

class WritesEndToEndTest : public ModuleEndToEndTest {
protected:
    WritesEndToEndTest() { window.requests().addObserver(&recorder); }
    ~WritesEndToEndTest() override { window.requests().removeObserver(&recorder); }

    // Saves 3000 mV as the discharge end voltage (selector 05 of the cell operating voltages).
    void saveDischargeEnd() {
        ASSERT_EQ(runToolScript(QStringLiteral("type MainWindow 放电终止电压设定编辑框 3000\n"
                                               "click MainWindow 保存放电终止电压按钮\n")),
                  QString());
    }
    bool errorNoticeOpens() {
        return waitFor([&] { return window.windows().exists(WindowId::ErrorNotice); });
    }

    RequestRecorder recorder;
};

TEST_F(WritesEndToEndTest, ARefusedSaveShowsErrorAndIsRecordedRefused) {
    sim::SimOptions options;
    options.requestFaults.refused.append(rule("09A00182/05"));
    connectToSimulator(options);
    saveDischargeEnd();
    EXPECT_TRUE(waitFor([&] { return text("放电终止电压显示标签") == QStringLiteral("Error"); }));
    EXPECT_TRUE(errorNoticeOpens());
    ASSERT_EQ(recorder.sent.size(), 1);
    EXPECT_EQ(recorder.sent.first().control, QStringLiteral("放电终止电压显示标签"));
    EXPECT_EQ(recorder.sent.first().valueSent, QStringLiteral("3000"));
    EXPECT_EQ(recorder.sent.first().word1, QByteArray("050BB8FF"));
    ASSERT_EQ(recorder.ended.size(), 1);
    EXPECT_EQ(recorder.ended.first().outcome, RequestOutcome::Refused);
    ASSERT_EQ(window.journal().entries().size(), 1u);
    const JournalEntry& entry = window.journal().entries().back();
    EXPECT_EQ(entry.valueSent, QStringLiteral("3000"));
    EXPECT_EQ(entry.outcome, RequestOutcome::Refused);
}

TEST_F(WritesEndToEndTest, ASilentRegisterShowsNoAnswerAfterTheDeadline) {
    sim::SimOptions options;
    options.requestFaults.silenced.append(rule("09A210CF/02000000"));
    connectToSimulator(options);
    ASSERT_EQ(runToolScript(QStringLiteral("open DcMeterWindow\n") +
                            clicks("DcMeterWindow", {"读取报告数据周期按钮", "读取模块ID按钮"})),
              QString());
    // Another register of the same meter answers; the silent one ends at the 2 s deadline.
    EXPECT_TRUE(waitFor([&] {
        return shown(WindowId::DcMeter, "模块ID数值显示标签") == QStringLiteral("无应答");
    }));
    EXPECT_NE(shown(WindowId::DcMeter, "报告数据周期数值显示标签"), QStringLiteral("无应答"));
    EXPECT_NE(shown(WindowId::DcMeter, "报告数据周期数值显示标签"), WaitText);
}

TEST_F(WritesEndToEndTest, AnAnswerFromAnotherBoardCompletesNothing) {
    sim::SimOptions options;
    options.requestFaults.otherSender.append({rule("09A02402"), 3});
    connectToSimulator(options);
    ASSERT_EQ(runToolScript(QStringLiteral("check MainWindow 指定BIC地址选择框 on\n"
                                           "type MainWindow 指定BIC地址编辑框 2\n"
                                           "click MainWindow 读BIC单体数量按钮\n"
                                           "type MainWindow 指定BIC地址编辑框 1\n"
                                           "click MainWindow 读BIC温感数量按钮\n")),
              QString());
    // Board 1 answers for itself; board 2's answer comes from board 3 and is not taken.
    EXPECT_TRUE(waitFor([&] { return text("BIC温度传感器数量显示标签") == QStringLiteral("8"); }));
    EXPECT_TRUE(
        waitFor([&] { return text("BIC安装单体数量显示标签") == QStringLiteral("无应答"); }));
}

TEST_F(WritesEndToEndTest, AValueStoredChangedIsReadBackAndMarked) {
    sim::SimOptions options;
    options.requestFaults.storedChanged.append(rule("09A00182/05"));
    connectToSimulator(options);
    saveDischargeEnd();
    auto* label = control<QLabel>("放电终止电压显示标签");
    // 0x0CB8: the simulated BMC kept the high byte one higher.
    EXPECT_TRUE(waitFor([&] { return label->toolTip() == QStringLiteral("读回：3256"); }));
    EXPECT_EQ(label->text(), QStringLiteral("Done"));
    EXPECT_EQ(colourOf(label, ColourRole::Text), colour::Red);
    EXPECT_TRUE(errorNoticeOpens());
    ASSERT_EQ(recorder.ended.size(), 2);
    EXPECT_EQ(recorder.ended[0].outcome, RequestOutcome::Done);
    EXPECT_EQ(recorder.ended[1].outcome, RequestOutcome::ReadBack);
    EXPECT_EQ(recorder.ended[1].value, QStringLiteral("3256"));
    EXPECT_FALSE(recorder.ended[1].matches);
    ASSERT_EQ(window.journal().entries().size(), 1u);
    const JournalEntry& entry = window.journal().entries().back();
    EXPECT_EQ(entry.outcome, RequestOutcome::Done);
    EXPECT_EQ(entry.readBack, QStringLiteral("3256"));
    EXPECT_FALSE(entry.readBackMatches);
}

TEST_F(WritesEndToEndTest, AValueStoredAsSentIsReadBackAndMatches) {
    connectToSimulator();
    saveDischargeEnd();
    auto* label = control<QLabel>("放电终止电压显示标签");
    EXPECT_TRUE(waitFor([&] { return label->toolTip() == QStringLiteral("读回：3000"); }));
    EXPECT_EQ(label->text(), QStringLiteral("Done"));
    EXPECT_NE(colourOf(label, ColourRole::Text), colour::Red);
    ASSERT_EQ(recorder.ended.size(), 2);
    EXPECT_TRUE(recorder.ended[1].matches);
}

// A step of the power meter sends a factor and is read back as the range read before times that
// factor: the simulated BMC applies it, so the row keeps a black "Done" and the journal says the
// read-back matches.
TEST_F(WritesEndToEndTest, APowerMeterStepIsReadBackAsTheRangeItGives) {
    connectToSimulator();
    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow 读总电压量程按钮\n"
                                           "wait 500\n"
                                           "select MainWindow 总电压步进标定选择组合框 2\n"
                                           "click MainWindow 总电压检测步进微调加大按钮\n")),
              QString());
    auto* label = control<QLabel>("总电压量程显示标签");
    EXPECT_TRUE(waitFor([&] { return !label->toolTip().isEmpty(); }));
    EXPECT_EQ(label->text(), QStringLiteral("Done"));
    EXPECT_NE(colourOf(label, ColourRole::Text), colour::Red);
    EXPECT_FALSE(window.windows().exists(WindowId::ErrorNotice));
    ASSERT_EQ(window.journal().entries().size(), 1u);
    const JournalEntry& entry = window.journal().entries().back();
    EXPECT_EQ(entry.outcome, RequestOutcome::Done);
    ASSERT_TRUE(entry.readBack);
    EXPECT_EQ(QStringLiteral("读回：") + *entry.readBack, label->toolTip());
    EXPECT_TRUE(entry.readBackMatches);
}

}  // namespace
}  // namespace bms::test
