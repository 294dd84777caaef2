// The DC and AC meter windows against the simulated meters over TCP, driven by tool scripts:
// every register read, a setting saved and read back, the sub-total clear, and snapshots that
// show what the simulated devices hold.

#include "e2e/module_e2e.h"
#include "modules/register_format.h"

namespace bms::test {
namespace {

// Adds no members, so these tests share the module fixture's helpers under their own suite name.
class MetersEndToEndTest : public ModuleEndToEndTest {};

// Short aliases for the window ids passed to shown, answered and part.
constexpr WindowId Dc = WindowId::DcMeter;
constexpr WindowId Ac = WindowId::AcMeter;

TEST_F(MetersEndToEndTest, DcMeterReadsSavesClearsAndSnapshots) {
    connectToSimulator();
    // One script opens the DC meter window and clicks each read button in order. An empty result
    // from runToolScript is what every script run here must return.
    ASSERT_EQ(runToolScript(QStringLiteral("open DcMeterWindow\n") +
                            clicks("DcMeterWindow", {"读取实时电压电流按钮", "读_正向总电能按钮",
                                                     "读_反向总电能按钮", "读取固件版本按钮",
                                                     "读取模块ID按钮", "读取报告数据周期按钮",
                                                     "读取电流量程按钮", "读取校准电流零点按钮",
                                                     "读取电压量程按钮", "读取校准电压零点按钮"})),
              QString());
    // Waits until none of these labels still holds the waiting text or "*", so that every read has
    // been answered.
    ASSERT_TRUE(
        answered(Dc, {"电压值标签", "电流值标签", "功率值标签", "正向总电能数值标签",
                      "反向总电能数值标签", "固件版本值显示标签", "模块ID数值显示标签",
                      "报告数据周期数值显示标签", "电流量程值显示标签", "校准电流零点值显示标签",
                      "电压量程值显示标签", "校准电压零点值显示标签"}));
    // The voltage label is the simulator's pack voltage, passed through formatScaled as a float,
    // with "V" appended.
    EXPECT_EQ(shown(Dc, "电压值标签"), formatScaled(float(simulator->pack().packVoltage())) + u'V');
    EXPECT_EQ(shown(Dc, "电压量程值显示标签"), QStringLiteral("401.760"));  // the 400 V range
    EXPECT_EQ(shown(Dc, "电流量程值显示标签"), QStringLiteral("100.000"));

    // A setting saved, acknowledged and read back.
    ASSERT_EQ(runToolScript(QStringLiteral("type DcMeterWindow 报告数据周期设置编辑框 7\n"
                                           "click DcMeterWindow 保存报告数据周期按钮\n")),
              QString());
    // A save answers by putting "Done" in the value label. The read that follows replaces it with
    // the stored 7.
    ASSERT_TRUE(
        waitFor([&] { return shown(Dc, "报告数据周期数值显示标签") == QStringLiteral("Done"); }));
    ASSERT_EQ(runToolScript(QStringLiteral("click DcMeterWindow 读取报告数据周期按钮\n")),
              QString());
    ASSERT_TRUE(
        waitFor([&] { return shown(Dc, "报告数据周期数值显示标签") == QStringLiteral("7"); }));

    // The sub-total clear stores the total as baseline: read back, the sub-total is zero.
    ASSERT_EQ(runToolScript(QStringLiteral("type DcMeterWindow 清除正向电能小计1确认码_编辑框 411\n"
                                           "click DcMeterWindow 清除正向电能小计1按钮\n")),
              QString());
    // The clear is acknowledged with "Done" in the sub-total label before the sub-total is read
    // back.
    ASSERT_TRUE(
        waitFor([&] { return shown(Dc, "正向电能小计1_数值标签") == QStringLiteral("Done"); }));
    // The snapshot file goes into the test's scratch directory.
    const QString snapshotPath = scratch.filePath(QStringLiteral("dc.json"));
    ASSERT_EQ(runToolScript(QStringLiteral("click DcMeterWindow 读_正向电能小计1_按钮\n")),
              QString());
    // Read back after the clear, the sub-total shows "0.000" at three decimals.
    ASSERT_TRUE(
        waitFor([&] { return shown(Dc, "正向电能小计1_数值标签") == QStringLiteral("0.000"); }));

    // Selects page 1 of 选择夹1, then writes the snapshot of every window to the file.
    ASSERT_EQ(
        runToolScript(
            QStringLiteral("select DcMeterWindow 选择夹1 1\nsnapshot %1\n").arg(snapshotPath)),
        QString());
    // Picks the DcMeterWindow entry out of the snapshot's window list; if it is absent, the test
    // fails and the object is empty.
    const QJsonObject controls = snapshotControls(snapshotPath, "DcMeterWindow");
    EXPECT_EQ(textOf(controls, "正向电能小计1_数值标签"), QStringLiteral("0.000"));
    // The snapshot still holds the period read back earlier, not the "Done" of the save.
    EXPECT_EQ(textOf(controls, "报告数据周期数值显示标签"), QStringLiteral("7"));
    EXPECT_TRUE(textOf(controls, "微调界面实时电压标签").endsWith(QStringLiteral("V_#0")));
}

// AC meter: reads for meter 0, settings and report items, checked against the simulator's defaults
// and then against the effect of a saved current-transformer ratio.
TEST_F(MetersEndToEndTest, AcMeterReadsSavesReportsAndSnapshots) {
    connectToSimulator();
    ASSERT_EQ(
        runToolScript(QStringLiteral("open AcMeterWindow\n") +
                      clicks("AcMeterWindow",
                             {"读_表号0_有功功率按钮", "读_表号0_相电压按钮", "读_表号0_相电流按钮",
                              "读_表号0_频率按钮", "读_表号0_正向有功总电能按钮",
                              "读_表号0_反向有功总电能按钮", "读_表号0_组合有功总电能按钮",
                              "读取固件版本按钮", "读取模块ID按钮", "读取通信周期按钮",
                              "读取电压互感器倍率按钮", "读取电流互感器倍率按钮",
                              "读通信波特率按钮", "读优先报告信息项按钮", "读主动报告信息项按钮"})),
        QString());
    // Some read buttons fill several labels, such as per-phase power, voltage and current, so the
    // labels listed go beyond one per button.
    ASSERT_TRUE(answered(
        Ac, {"表号0_总有功功率值标签", "表号0_C相有功功率值标签", "表号0_B相电压值标签",
             "表号0_C相电流值标签", "表号0_频率值标签", "表号0_正向有功总电能数值标签",
             "表号0_反向有功总电能数值标签", "表号0_组合有功总电能数值标签", "固件版本值显示标签",
             "模块ID数值显示标签", "通信周期数值显示标签", "电压互感器倍率数值显示标签",
             "电流互感器倍率数值显示标签", "通信波特率显示标签", "优先报告信息项数值显示标签",
             "读写_主动上报信息状态_反馈显示标签", "状态_反馈显示标签4"}));
    // Default values the simulated AC meter answers with before any setting is saved.
    EXPECT_EQ(shown(Ac, "通信周期数值显示标签"), QStringLiteral("600"));
    EXPECT_EQ(shown(Ac, "通信波特率显示标签"), QStringLiteral("4800"));
    EXPECT_EQ(shown(Ac, "优先报告信息项数值显示标签"), QStringLiteral("无"));  // "None" in English
    // The forward active energy at ratio 1, the baseline for the doubling below.
    EXPECT_EQ(shown(Ac, "表号0_正向有功总电能数值标签"), QStringLiteral("1234.560"));

    // The current ratio doubles the energy multiplier.
    ASSERT_EQ(runToolScript(QStringLiteral("type AcMeterWindow 电流互感器倍率设置编辑框 2\n"
                                           "click AcMeterWindow 保存电流互感器倍率按钮\n")),
              QString());
    ASSERT_TRUE(
        waitFor([&] { return shown(Ac, "电流互感器倍率数值显示标签") == QStringLiteral("Done"); }));
    // The ratio and the energy are read in one script, so the energy is read after the new ratio
    // is in place.
    ASSERT_EQ(runToolScript(clicks("AcMeterWindow",
                                   {"读取电流互感器倍率按钮", "读_表号0_正向有功总电能按钮"})),
              QString());
    // 1234.560 times the saved ratio 2 gives 2469.120.
    ASSERT_TRUE(waitFor(
        [&] { return shown(Ac, "表号0_正向有功总电能数值标签") == QStringLiteral("2469.120"); }));
    EXPECT_EQ(shown(Ac, "电流互感器倍率数值显示标签"), QStringLiteral("2"));

    // Frequency in the report list: it arrives unasked after the status polls.
    ASSERT_EQ(runToolScript(QStringLiteral("check AcMeterWindow 频率_主动上报_选择框 on\n"
                                           "click AcMeterWindow 保存主动报告信息项按钮\n")),
              QString());
    // Saving the report items answers with "Done" in the report-status label.
    ASSERT_TRUE(waitFor(
        [&] { return shown(Ac, "读写_主动上报信息状态_反馈显示标签") == QStringLiteral("Done"); }));
    ASSERT_EQ(runToolScript(QStringLiteral("click AcMeterWindow 读主动报告信息项按钮\n")),
              QString());
    // Reading the report items back ticks the frequency read-back box, confirming that the saved
    // list holds frequency.
    ASSERT_TRUE(waitFor(
        [&] { return part<QAbstractButton>(Ac, "频率_主动上报_读回状态_选择框")->isChecked(); }));
    // Counts the received monitor lines that carry this frame fragment, as a baseline.
    int reports = 0;
    for (const QString& line : monitor.received)
        if (line.contains(QStringLiteral(",09A21030,33000028,"))) ++reports;
    const int before = reports;
    // Recounts the same lines until there are more than the baseline, proving that a report
    // arrived without being asked for after the save.
    ASSERT_TRUE(waitFor([&] {
        int now = 0;
        for (const QString& line : monitor.received)
            if (line.contains(QStringLiteral(",09A21030,33000028,"))) ++now;
        return now > before;
    }));

    const QString snapshotPath = scratch.filePath(QStringLiteral("ac.json"));
    // Selects page 3 of 选择夹1 before snapshotting the AC window.
    ASSERT_EQ(
        runToolScript(
            QStringLiteral("select AcMeterWindow 选择夹1 3\nsnapshot %1\n").arg(snapshotPath)),
        QString());
    const QJsonObject controls = snapshotControls(snapshotPath, "AcMeterWindow");
    EXPECT_EQ(textOf(controls, "表号0_正向有功总电能数值标签"), QStringLiteral("2469.120"));
    EXPECT_EQ(textOf(controls, "读写_主动上报信息状态_反馈显示标签"), QStringLiteral("Done"));
    // The snapshot also holds the status label filled by the report-item reads.
    EXPECT_EQ(textOf(controls, "状态_反馈显示标签1"), QStringLiteral("FFFFFFFF"));
}

}  // namespace
}  // namespace bms::test
