// The power device windows against the simulated devices over TCP, driven by tool scripts:
// each window reads its registers, saves a setting and reads it back; the EMS runs and stops;
// status frames light the lamps; each window is recorded in a snapshot.

#include <QAbstractButton>

#include "e2e/module_e2e.h"
#include "modules/ems_window.h"

namespace bms::test {
namespace {

// Fixture adding a simulator connection with the power devices on, and a helper that saves one row
// and reads it back; every test in this file calls connectWithDevices before its first script.
class PowerDevicesEndToEndTest : public ModuleEndToEndTest {
protected:
    // Only the power-device modules are switched on in the options, so the five register windows
    // and the EMS window have devices to answer them.
    void connectWithDevices() {
        sim::SimOptions options;
        options.modules.powerDevices = true;
        connectToSimulator(options);
    }
    // Saves `text` through a row and reads it back until the label shows `shownAs`.
    void saveAndReadBack(const char* window, WindowId id, const char* editor, const char* text,
                         const char* save, const char* read, const char* label,
                         const char* shownAs) {
        // Each failure inside the helper is tagged with the label's name, so a failure can be
        // traced to one of the several calls.
        SCOPED_TRACE(label);
        // One script types the value into the editor and then presses save; an empty string back
        // from runToolScript is what the assertion accepts as every line having run.
        ASSERT_EQ(runToolScript(QStringLiteral("type %1 %2 %3\nclick %1 %4\n")
                                    .arg(QLatin1StringView(window), QString::fromUtf8(editor),
                                         QString::fromUtf8(text), QString::fromUtf8(save))),
                  QString());
        // The label reads "Done" once the save has been answered; pressing read before that could
        // bring back the value from before the save.
        ASSERT_TRUE(waitFor([&] { return shown(id, label) == QStringLiteral("Done"); }));
        // The read is pressed only after the save has finished, so the label's next text comes
        // from the stored register.
        ASSERT_EQ(runToolScript(clicks(window, {read})), QString());
        // The expected text is the window's format, not the typed one: "6000" typed in the PCS
        // window comes back as "6000.0", while a count such as "3" stays "3". On timeout the
        // label's actual text is streamed into the failure message.
        ASSERT_TRUE(waitFor([&] { return shown(id, label) == QString::fromUtf8(shownAs); }))
            << shown(id, label).toStdString();
    }
};

// All five register windows are opened and every read button is pressed. The test then checks that
// the labels answered and compares a few exact values. Finally it saves one row per window and
// checks that the snapshot holds the read-back values.
TEST_F(PowerDevicesEndToEndTest, RegisterDevicesReadSaveAndReadBack) {
    connectWithDevices();
    // Opening the windows and all the read clicks go through one script, so a single empty result
    // covers every line.
    ASSERT_EQ(
        runToolScript(
            QStringLiteral("open PcsWindow\nopen MpptWindow\nopen ChargerModuleWindow\n"
                           "open ParallelUnitWindow\nopen InsulationWindow\n") +
            clicks("PcsWindow",
                   {"读取固件版本按钮", "读机型最大放电功率按钮", "读机型最大充电功率按钮",
                    "读取PCS安装数量按钮", "读取EMS指令超时时间按钮", "读取是否关联BMS控制按钮",
                    "读取限制最大充电功率按钮", "读取限制最大放电功率按钮",
                    "读取调节最大充电功率按钮", "读取调节最大放电功率按钮"}) +
            clicks("MpptWindow", {"读取固件版本按钮", "读取MPPT安装数量按钮",
                                  "读取EMS指令超时时间按钮", "读取是否关联BMS控制按钮",
                                  "读取最大充电限制电流按钮", "读取调节充电限制电流按钮"}) +
            clicks(
                "ChargerModuleWindow",
                {"读取固件版本按钮", "读取模块安装数量按钮", "读取EMS指令超时时间按钮",
                 "读取是否关联BMS控制按钮", "读取最大充电限制电流按钮", "读取调节充电限制电流按钮",
                 "读取模块支持最低电压按钮", "读取模块支持最高电压按钮"}) +
            clicks("ParallelUnitWindow", {"读取固件版本按钮", "读取并机地址按钮"}) +
            clicks("InsulationWindow", {"读取按钮", "读取固件版本值按钮", "读取霍尔互感器规格按钮",
                                        "读取漏电预警值按钮", "读取漏电保护值按钮"})),
        QString());
    // The windows are checked in the order they were opened; an ASSERT stops the test at the first
    // window whose listed labels did not answer.
    ASSERT_TRUE(answered(
        WindowId::Pcs,
        {"固件版本值显示标签", "机型最大放电功率值显示标签", "机型最大充电功率值显示标签",
         "PCS安装数量数值显示标签", "EMS指令超时时间数值显示标签", "是否关联BMS控制显示标签",
         "限制最大充电功率数值显示标签", "限制最大放电功率数值显示标签",
         "调节最大充电功率数值显示标签", "调节最大放电功率数值显示标签"}));
    ASSERT_TRUE(
        answered(WindowId::Mppt, {"MPPT安装数量数值显示标签", "最大充电限制电流数值显示标签",
                                  "调节充电限制电流数值显示标签"}));
    ASSERT_TRUE(answered(WindowId::ChargerModule,
                         {"模块支持最低电压显示标签", "模块支持最高电压显示标签"}));
    ASSERT_TRUE(answered(WindowId::ParallelUnit, {"固件版本值显示标签", "并机地址值显示标签"}));
    ASSERT_TRUE(answered(WindowId::Insulation,
                         {"固件版本数值显示标签", "霍尔互感器规格数值显示标签",
                          "漏电预警值数值标签", "漏电保护值数值标签", "测量值显示标签"}));
    // The exact texts fix both the simulator's values and the window's formatting; for example,
    // the power is shown with one decimal and the BMS flag as "YES".
    EXPECT_EQ(shown(WindowId::Pcs, "机型最大充电功率值显示标签"), QStringLiteral("10000.0"));
    EXPECT_EQ(shown(WindowId::Pcs, "是否关联BMS控制显示标签"), QStringLiteral("YES"));
    EXPECT_EQ(shown(WindowId::ChargerModule, "模块支持最高电压显示标签"), QStringLiteral("58.4"));
    EXPECT_EQ(shown(WindowId::Insulation, "霍尔互感器规格数值显示标签"), QStringLiteral("100.0"));
    // No click above names this label; it must already be filled by the insulation window's reads.
    EXPECT_EQ(shown(WindowId::Insulation, "传感器类型值显示标签"), QStringLiteral("剩余电流型00"));
    // This label gets no read button of its own, so it is polled, and only its prefix is compared.
    ASSERT_TRUE(waitFor([&] {
        return shown(WindowId::Pcs, "PCS受控状态显示标签")
            .startsWith(QStringLiteral("PCS控制目标：并网，模式2，"));
    }));

    // Each window saves a different kind of value: a power, a count, a decimal current, an address
    // and a transformer rating. This covers both integer and one-decimal formatting on the way
    // back.
    saveAndReadBack("PcsWindow", WindowId::Pcs, "限制最大放电功率设置编辑框", "6000",
                    "保存限制最大放电功率按钮", "读取限制最大放电功率按钮",
                    "限制最大放电功率数值显示标签", "6000.0");
    saveAndReadBack("MpptWindow", WindowId::Mppt, "MPPT安装数量设置编辑框", "3",
                    "保存MPPT安装数量按钮", "读取MPPT安装数量按钮", "MPPT安装数量数值显示标签",
                    "3");
    saveAndReadBack("ChargerModuleWindow", WindowId::ChargerModule, "调节充电限制电流设置编辑框",
                    "12.5", "保存调节充电限制电流按钮", "读取调节充电限制电流按钮",
                    "调节充电限制电流数值显示标签", "12.5");
    saveAndReadBack("ParallelUnitWindow", WindowId::ParallelUnit, "并机地址设置编辑框", "7",
                    "保存并机地址按钮", "读取并机地址按钮", "并机地址值显示标签", "7");
    saveAndReadBack("InsulationWindow", WindowId::Insulation, "霍尔互感器规格设置编辑框", "50",
                    "保存霍尔互感器规格按钮", "读取霍尔互感器规格按钮",
                    "霍尔互感器规格数值显示标签", "50.0");

    // The snapshot is written to the fixture's scratch directory after every save, so it must
    // record the read-back texts, not the first reads.
    const QString snapshotPath = scratch.filePath(QStringLiteral("devices.json"));
    ASSERT_EQ(runToolScript(QStringLiteral("snapshot %1\n").arg(snapshotPath)), QString());
    // Each expectation repeats a value already confirmed on screen, so a difference can only come
    // from the snapshot itself.
    EXPECT_EQ(textOf(snapshotControls(snapshotPath, "PcsWindow"), "限制最大放电功率数值显示标签"),
              QStringLiteral("6000.0"));
    EXPECT_EQ(textOf(snapshotControls(snapshotPath, "MpptWindow"), "MPPT安装数量数值显示标签"),
              QStringLiteral("3"));
    EXPECT_EQ(textOf(snapshotControls(snapshotPath, "ChargerModuleWindow"),
                     "调节充电限制电流数值显示标签"),
              QStringLiteral("12.5"));
    EXPECT_EQ(textOf(snapshotControls(snapshotPath, "ParallelUnitWindow"), "并机地址值显示标签"),
              QStringLiteral("7"));
    EXPECT_EQ(
        textOf(snapshotControls(snapshotPath, "InsulationWindow"), "霍尔互感器规格数值显示标签"),
        QStringLiteral("50.0"));
}

// The EMS window is read, and one setting is saved. A 30 s single shot is then run, held and
// stopped, with the countdown checked after each step and once more in the snapshot.
TEST_F(PowerDevicesEndToEndTest, EmsReadsSavesRunsAndStops) {
    connectWithDevices();
    // Twelve read buttons are pressed in one script after the window opens.
    ASSERT_EQ(runToolScript(
                  QStringLiteral("open EmsWindow\n") +
                  clicks("EmsWindow",
                         {"读取固件版本按钮", "读取全局限制最大充电功率按钮",
                          "读取全局限制最大放电功率按钮", "读取全局调节最大充电功率按钮",
                          "读取全局调节最大放电功率按钮", "读取并网或离网按钮",
                          "读取并网工作模式按钮", "读取停机倒计时按钮", "读取保留最小电网负载按钮",
                          "读_防逆流功率自动控制参考项目_按钮", "读取用户安装电力容量值按钮",
                          "读_根据用户容量自动调节充电功率参考项目_按钮"})),
              QString());
    // Only eight labels are required to have answered, fewer than the twelve reads sent.
    ASSERT_TRUE(answered(
        WindowId::Ems,
        {"固件版本值显示标签", "限制全局最大充电功率数值显示标签", "并网或离网显示标签",
         "并网工作模式显示标签", "停机倒计时显示标签", "_防逆流功率自动控制参考项目_显示标签",
         "_根据用户容量自动调节充电功率参考项目_显示标签", "用户安装电力容量值显示标签"}));
    EXPECT_EQ(shown(WindowId::Ems, "并网或离网显示标签"), QStringLiteral("并网"));
    EXPECT_EQ(shown(WindowId::Ems, "并网工作模式显示标签"), QStringLiteral("2_Set_Power_DisChg"));
    // The remaining-charge label and the global control state arrive without a button press, so
    // both are polled and only their prefixes are compared.
    ASSERT_TRUE(waitFor([&] {
        return shown(WindowId::Ems, "充电剩余容量值标签").startsWith(QStringLiteral("Chg="));
    }));
    ASSERT_TRUE(waitFor([&] {
        return shown(WindowId::Ems, "全局PCS控制状态显示标签")
            .startsWith(QStringLiteral("并网，模式2，"));
    }));

    // "750" typed comes back as "750.0", with the same one-decimal format as the PCS power.
    saveAndReadBack("EmsWindow", WindowId::Ems, "保留最小电网负载设置编辑框", "750",
                    "保存保留最小电网负载按钮", "读取保留最小电网负载按钮",
                    "保留最小电网负载数值显示标签", "750.0");

    // Run Shot for 30 s, read back; Run Hold locks the run controls until Stop.
    ASSERT_EQ(runToolScript(QStringLiteral("type EmsWindow 控制启动时间设置编辑框 30\n"
                                           "click EmsWindow 设定时间单次运行控制按钮\n")),
              QString());
    // "Done" here only acknowledges the run command; the countdown itself is seen only after the
    // explicit read below, which must return the 30 typed.
    ASSERT_TRUE(waitFor(
        [&] { return shown(WindowId::Ems, "停机倒计时显示标签") == QStringLiteral("Done"); }));
    ASSERT_EQ(runToolScript(clicks("EmsWindow", {"读取停机倒计时按钮"})), QString());
    ASSERT_TRUE(waitFor(
        [&] { return shown(WindowId::Ems, "停机倒计时显示标签") == QStringLiteral("30"); }));
    // Continuous run is pressed while the single shot is still counting down.
    ASSERT_EQ(runToolScript(clicks("EmsWindow", {"持续运行控制按钮"})), QString());
    // The window is cast to EmsWindow to reach holdTimer, which no script line can inspect; a null
    // result means no EMS window of that type is open.
    auto* ems = qobject_cast<EmsWindow*>(window.windows().find(WindowId::Ems));
    ASSERT_NE(ems, nullptr);
    // While holding, the timer runs and the single-shot button stays disabled until Stop.
    EXPECT_TRUE(ems->holdTimer().isRunning());
    EXPECT_FALSE(part<QAbstractButton>(WindowId::Ems, "设定时间单次运行控制按钮")->isEnabled());
    ASSERT_EQ(runToolScript(clicks("EmsWindow", {"停止工作控制按钮"})), QString());
    ASSERT_TRUE(waitFor(
        [&] { return shown(WindowId::Ems, "停机倒计时显示标签") == QStringLiteral("Done"); }));
    // Stop halts the hold timer, and the countdown read afterwards must be 0.
    EXPECT_FALSE(ems->holdTimer().isRunning());
    ASSERT_EQ(runToolScript(clicks("EmsWindow", {"读取停机倒计时按钮"})), QString());
    ASSERT_TRUE(
        waitFor([&] { return shown(WindowId::Ems, "停机倒计时显示标签") == QStringLiteral("0"); }));

    // The snapshot must keep both the saved load value and the zero countdown.
    const QString snapshotPath = scratch.filePath(QStringLiteral("ems.json"));
    ASSERT_EQ(runToolScript(QStringLiteral("snapshot %1\n").arg(snapshotPath)), QString());
    const QJsonObject controls = snapshotControls(snapshotPath, "EmsWindow");
    EXPECT_EQ(textOf(controls, "保留最小电网负载数值显示标签"), QStringLiteral("750.0"));
    EXPECT_EQ(textOf(controls, "停机倒计时显示标签"), QStringLiteral("0"));
}

}  // namespace
}  // namespace bms::test
