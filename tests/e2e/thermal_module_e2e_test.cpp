// The heating and cooling module window against the simulated BMC over TCP, driven by tool
// scripts: reads on both channels, a setting saved and read back, snapshots in both languages.

#include "e2e/module_e2e.h"

namespace bms::test {
namespace {

// Short name for the module window that answered() and shown() look up.
constexpr WindowId Thermal = WindowId::ThermalModule;

class ThermalModuleEndToEndTest : public ModuleEndToEndTest {};

TEST_F(ThermalModuleEndToEndTest, ReadsSavesAndSnapshotsInBothLanguages) {
    sim::SimOptions options;
    // Asks the simulator for a pack with a heating and cooling module, which every read and save
    // below addresses.
    options.pack.thermalModule = true;
    connectToSimulator(options);
    ASSERT_EQ(runToolScript(
                  QStringLiteral("open ThermalModuleWindow\n") +
                  clicks("ThermalModuleWindow",
                         {"读_制冷开启温度_按钮", "读_制冷关闭温度_按钮", "读_加热开启温度_按钮",
                          "读_加热关闭温度_按钮", "读_允许温控工作的最大电池包温差_按钮",
                          "读_制冷使能_按钮", "读_加热使能_按钮", "读_临时调节最大超量_按钮"})),
              QString());
    // Waits until all eight display labels have an answer, so the value checks below do not race
    // the replies.
    ASSERT_TRUE(answered(Thermal,
                         {"制冷开启温度_显示标签", "制冷关闭温度_显示标签", "加热开启温度_显示标签",
                          "加热关闭温度_显示标签", "允许温控工作的最大电池包温差_显示标签",
                          "制冷使能_显示标签", "加热使能_显示标签", "临时调节最大超量_显示标签"}));
    EXPECT_EQ(shown(Thermal, "制冷开启温度_显示标签"), QStringLiteral("35"));
    EXPECT_EQ(shown(Thermal, "加热使能_显示标签"), QStringLiteral("YES"));

    // A temporary adjustment does not change the stored setting.
    ASSERT_EQ(runToolScript(QStringLiteral("click ThermalModuleWindow 临时调节参数_单选框\n"
                                           "type ThermalModuleWindow 制冷开启温度_设定编辑框 -20\n"
                                           "click ThermalModuleWindow 保存_制冷开启温度_按钮\n")),
              QString());
    // A save first shows "Done" in the row's display label, not the value written.
    ASSERT_TRUE(
        waitFor([&] { return shown(Thermal, "制冷开启温度_显示标签") == QStringLiteral("Done"); }));
    // With the temporary radio still selected, the read returns the temporary value, -20.
    ASSERT_EQ(runToolScript(clicks("ThermalModuleWindow", {"读_制冷开启温度_按钮"})), QString());
    ASSERT_TRUE(
        waitFor([&] { return shown(Thermal, "制冷开启温度_显示标签") == QStringLiteral("-20"); }));
    // Switching to the stored-setting radio and reading again gives 35, the value read at the
    // start, so the temporary write left it alone.
    ASSERT_EQ(runToolScript(QStringLiteral("click ThermalModuleWindow 设定参数_单选框\n") +
                            clicks("ThermalModuleWindow", {"读_制冷开启温度_按钮"})),
              QString());
    ASSERT_TRUE(
        waitFor([&] { return shown(Thermal, "制冷开启温度_显示标签") == QStringLiteral("35"); }));

    const QString chinese = scratch.filePath(QStringLiteral("thermal-zh.json"));
    const QString english = scratch.filePath(QStringLiteral("thermal-en.json"));
    // One snapshot is taken before the main window's language switch and one after, so each file
    // holds the module window in one language.
    ASSERT_EQ(
        runToolScript(QStringLiteral("snapshot %1\nclick MainWindow 英文单选框\nsnapshot %2\n")
                          .arg(chinese, english)),
        QString());
    const QJsonObject zh = snapshotControls(chinese, "ThermalModuleWindow");
    const QJsonObject en = snapshotControls(english, "ThermalModuleWindow");
    EXPECT_EQ(textOf(zh, "制冷开启温度标记标签"), QStringLiteral("制冷开启温度"));
    // Captions follow the language, while the display label below keeps the read value "35" across
    // the switch.
    EXPECT_EQ(textOf(en, "制冷开启温度标记标签"), QStringLiteral("Cooling ON temperature"));
    EXPECT_EQ(textOf(en, "读_制冷使能_按钮"), QStringLiteral("Read"));
    EXPECT_EQ(textOf(en, "制冷开启温度_显示标签"), QStringLiteral("35"));
}

}  // namespace
}  // namespace bms::test
