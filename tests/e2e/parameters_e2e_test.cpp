// The parameter pages against the simulated BMC over TCP: a script reads every parameter of
// every page and records the screen, which must show what the BMC keeps; a second script saves
// a changed value on each page, reads it back and records again.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "e2e/e2e_fixture.h"
#include "params/parameter_row.h"
#include "ui/script_runner.h"

namespace bms::test {
namespace {

// The requests of page "每个BIC", which are not parameter rows.
const char* const kBicReads[] = {"读取BIC固件版本按钮",         "读取BIC地址按钮",
                                 "读BIC单体数量按钮",           "读BIC温感数量按钮",
                                 "读取BIC电压通道屏蔽设置按钮", "读取BIC温感通道屏蔽设置按钮"};

// Flattens every table from allParameterTables into one list of row pointers, in table order. The
// tests walk this list both to build the read script and to compare each readable row.
std::vector<const ParameterRow*> everyRow() {
    std::vector<const ParameterRow*> rows;
    for (const auto table : allParameterTables())
        for (const ParameterRow& row : table) rows.push_back(&row);
    return rows;
}

// How the tool shows a stored field: the BMC's value, decoded independently of the engine.
QString shownFromStore(const ParameterRow& row, const QString& field) {
    // The display switch settles most rows, while ByCoding breaks out so that the coding switch
    // below decides. For example, a SignedByte field whose value is 251 is cast to std::int8_t and
    // shown as "-5".
    switch (row.display) {
        case ValueDisplay::ByCoding:
            break;
        case ValueDisplay::SignedByte:
            return QString::number(std::int8_t(hexToInt(field)));
        case ValueDisplay::Words:
            // Words rows show the word at the field's integer value, so a field of 2 shows
            // row.words[2].
            return QString::fromUtf8(row.words[std::size_t(hexToInt(field))]);
        case ValueDisplay::ValidSingle:  // the simulated charger's values are all valid
            // The value is formatted with the row's own decimal count.
            return formatDecimal(hexToFloat(field), row.decimals);
    }
    switch (row.coding) {
        case ValueCoding::UnsignedByte:
        case ValueCoding::Unsigned16:
        case ValueCoding::Unsigned32:
            return QString::number(hexToInt(field));
        case ValueCoding::SignedByte:
            return QString::number(std::int8_t(hexToInt(field)));
        case ValueCoding::Single:
        case ValueCoding::SingleInWord1:
            return formatDecimal(hexToFloat(field), row.decimals);
        case ValueCoding::ComboIndex:
            // ComboIndex rows show the item text at the field's index, as Words rows do above.
            return QString::fromUtf8(row.items[std::size_t(hexToInt(field))]);
        case ValueCoding::ItemText:
        // These codings are compared as the stored text itself, unconverted.
        case ValueCoding::Tenths16:
            return field;
    }
    // Empty for any coding that neither switch returns from.
    return {};
}

// Connects a simulator with a fixed pack, reads snapshot files, and compares what the main window
// shows with the simulator's parameter store.
class ParametersEndToEndTest : public EndToEndTest {
protected:
    void connectToBmc() {
        sim::SimOptions options;
        // Later checks rely on this configuration: three BICs installed and seven temperature
        // sensors on BIC 1.
        options.pack = sim::PackConfig{3, 14, 7, 5, 150.0, 0.5, 20512, 0x0102, 0x04};
        startSimulator(options);
        useNetwork(1, simulator->serverPort());
        pressConnect();
        // Waits until the session has learned the BIC count, not just for the caption, so scripts
        // start after that first exchange.
        ASSERT_TRUE(waitFor([&] { return window.flags().bicCountKnown; }));
    }

    // Returns the controls of the first window in the snapshot; every script in these tests drives
    // MainWindow.
    QJsonObject snapshotControls(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QJsonArray windows =
            QJsonDocument::fromJson(file.readAll())[QStringLiteral("windows")].toArray();
        return windows.first()[QStringLiteral("controls")].toObject();
    }

    // Looks up the stored field by the block's read request, parsed from hex, and by the row's
    // selector, or 0 when the row has none. A missing field fails the test with the row's label
    // and then compares as an empty string.
    QString field(const ParameterRow& row) {
        const auto value = simulator->responder().parameters().field(
            std::uint32_t(hexToInt(row.block->readRequest)),
            row.selector ? int(hexToInt(row.selector)) : 0);
        EXPECT_TRUE(value) << row.valueLabel;
        return value.value_or(QString());
    }

    // Every readable row shows what the simulated BMC keeps.
    void expectStoreShownInRows(const QJsonObject& controls) {
        for (const ParameterRow* row : everyRow()) {
            // Rows without a read button are never requested by the script, so their labels are
            // not compared.
            if (!row->readButton) continue;
            EXPECT_EQ(shownText(controls, row->valueLabel), shownFromStore(*row, field(*row)))
                << row->valueLabel;
        }
    }
    // Adds the BIC page to the row checks, compared with BIC 1 in the store.
    void expectStoreShown(const QJsonObject& controls) {
        expectStoreShownInRows(controls);
        const sim::BicRegisters& first = simulator->responder().parameters().bic(1);
        EXPECT_EQ(shownText(controls, "BIC固件版本显示标签"), QString::number(first.firmware));
        EXPECT_EQ(shownText(controls, "BIC地址显示标签"), QString::number(first.address));
        EXPECT_EQ(shownText(controls, "BIC安装单体数量显示标签"), QString::number(first.cells));
        EXPECT_EQ(shownText(controls, "BIC温度传感器数量显示标签"), QString::number(first.sensors));
        // A channel's box is ticked when its mask bit is clear, and channel n uses bit n − 1. A
        // voltage mask of 0x0005 would leave channels 1 and 3 unticked and the other 13 ticked.
        for (int channel = 1; channel <= 15; ++channel)
            EXPECT_EQ(checked(controls, QStringLiteral("电压通道设置状态选择框%1").arg(channel)),
                      !(first.voltageMask & (1u << (channel - 1))))
                << "voltage channel " << channel;
        // The same rule applies to the seven temperature channels, bits 0 to 6.
        for (int channel = 1; channel <= 7; ++channel)
            EXPECT_EQ(checked(controls, QStringLiteral("温感通道设置状态选择框%1").arg(channel)),
                      !(first.temperatureMask & (1u << (channel - 1))))
                << "temperature channel " << channel;
    }

    // A control or key missing from the snapshot reads as an empty string.
    static QString shownText(const QJsonObject& controls, const QString& name) {
        return controls[name][QStringLiteral("text")].toString();
    }
    static QString shownText(const QJsonObject& controls, const char* name) {
        return shownText(controls, QString::fromUtf8(name));
    }
    // A missing "checked" key reads as false.
    static bool checked(const QJsonObject& controls, const QString& name) {
        return controls[name][QStringLiteral("checked")].toBool();
    }
};

// Reads every page, compares the screen with the store, then saves one value per page and compares
// again.
TEST_F(ParametersEndToEndTest, EveryPageReadsWhatTheBmcKeepsAndSavesReadBack) {
    connectToBmc();

    QString readAll;
    // Clicks each readable row's read button, then the six BIC reads. The 1500 ms wait lets the
    // answers land before the snapshot.
    for (const ParameterRow* row : everyRow())
        if (row->readButton)
            readAll += QStringLiteral("click MainWindow %1\n").arg(row->readButton);
    for (const char* button : kBicReads)
        readAll += QStringLiteral("click MainWindow %1\n").arg(button);
    const QString before = scratch.filePath(QStringLiteral("before.json"));
    ASSERT_EQ(runToolScript(readAll + QStringLiteral("wait 1500\nsnapshot %1\n").arg(before)),
              QString());
    const QJsonObject shown = snapshotControls(before);
    expectStoreShown(shown);
    // Rated kWh is derived as rated Ah times total volts divided by 1000, at three decimals; for
    // example, 100 Ah at 51.2 V shows "5.120".
    EXPECT_EQ(shownText(shown, "额定kWh显示标签"),
              formatDecimal(shownText(shown, "额定容量Ah显示标签").toDouble() *
                                shownText(shown, "额定总电压显示标签").toDouble() / 1000,
                            3));
    // The three installed BICs come from the pack configuration in connectToBmc.
    EXPECT_EQ(shownText(shown, "参数标定界面安装BIC数量显示标签"), QStringLiteral("3"));

    // One changed value per page, then the same rows read back.
    const QString saves = QStringLiteral(
        "click MainWindow 发送进入设定模式的按钮\n"
        "type MainWindow 充电终止电压设定编辑框 3550\n"
        "click MainWindow 保存充电终止电压按钮\n"
        "type MainWindow 充电低温保护设定编辑框 -5\n"
        "click MainWindow 保存充电低温保护按钮\n"
        "type MainWindow 热敏电阻类型设定编辑框 3\n"
        "click MainWindow 保存热敏电阻类型按钮\n"
        "check MainWindow 指定BIC地址选择框 on\n"
        "type MainWindow 指定BIC地址编辑框 2\n"
        "type MainWindow BIC温度传感器数量设定编辑框 6\n"
        "click MainWindow 保存BIC温感数量按钮\n"
        "type MainWindow 修改最大充电电流编辑框 75.5\n"
        "click MainWindow 保存最大充电电流按钮\n"
        "select MainWindow 电池类型选择组合框 4\n"
        "click MainWindow 保存电池类型按钮\n"
        "select MainWindow 是否安装PCC选择组合框 1\n"
        "click MainWindow 保存是否安装PCC按钮\n"
        "wait 1000\n");
    // The saves and the reads back run in one script, with a snapshot between them, so that both
    // the "Done" answers and the values read back can be checked.
    const QString afterSaves = scratch.filePath(QStringLiteral("saved.json"));
    const QString readBack = QStringLiteral(
        "click MainWindow 读充电终止电压按钮\n"
        "click MainWindow 读充电低温保护按钮\n"
        "click MainWindow 读热敏电阻类型按钮\n"
        "click MainWindow 读BIC温感数量按钮\n"
        "click MainWindow 读取最大充电电流按钮\n"
        "click MainWindow 读电池类型按钮\n"
        "click MainWindow 读是否安装PCC按钮\n"
        "wait 1000\n");
    const QString after = scratch.filePath(QStringLiteral("after.json"));
    ASSERT_EQ(runToolScript(saves + QStringLiteral("snapshot %1\n").arg(afterSaves) + readBack +
                            QStringLiteral("snapshot %1\n").arg(after)),
              QString());

    const QJsonObject saved = snapshotControls(afterSaves);
    // Each save leaves "Done" in its row's label until that row is read again.
    for (const char* label : {"充电终止电压显示标签", "充电低温保护显示标签",
                              "热敏电阻类型显示标签", "BIC温度传感器数量显示标签",
                              "最大充电电流显示标签", "电池类型显示标签", "是否安装PCC显示标签"})
        EXPECT_EQ(shownText(saved, label), QStringLiteral("Done")) << label;
    // The save script enters setting mode first, and that answer is checked here.
    EXPECT_EQ(shownText(saved, "BMC响应设定模式命令的标签"), QStringLiteral("已经进入设定模式"));

    const QJsonObject read = snapshotControls(after);
    EXPECT_EQ(shownText(read, "充电终止电压显示标签"), QStringLiteral("3550"));
    EXPECT_EQ(shownText(read, "充电低温保护显示标签"), QStringLiteral("-5"));
    EXPECT_EQ(shownText(read, "热敏电阻类型显示标签"), QStringLiteral("3"));
    EXPECT_EQ(shownText(read, "BIC温度传感器数量显示标签"), QStringLiteral("6"));
    // The 75.5 typed reads back at three decimals.
    EXPECT_EQ(shownText(read, "最大充电电流显示标签"), QStringLiteral("75.500"));
    // Selecting index 4 reads back as "05".
    EXPECT_EQ(shownText(read, "电池类型显示标签"), QStringLiteral("05"));
    EXPECT_EQ(shownText(read, "是否安装PCC显示标签"), QStringLiteral("YES"));
    // What is shown is what the BMC now keeps.
    const sim::ParameterStore& store = simulator->responder().parameters();
    // The store remains in setting mode after the saves.
    EXPECT_TRUE(store.settingMode());
    // The sensor count was saved with BIC address 2 chosen, so BIC 2 holds 6 while BIC 1 keeps its
    // 7.
    EXPECT_EQ(store.bic(2).sensors, 6);
    EXPECT_EQ(store.bic(1).sensors, 7);
    // After the saves, every readable row again matches the store, changed rows included.
    expectStoreShownInRows(read);
}

// Calibrating the total voltage: the range read back moves with the scale and each step.
TEST_F(ParametersEndToEndTest, CalibrationMovesTheRangeReadBack) {
    // With the built-in resistor RA set to 1000, the total-voltage calibration fixes the range,
    // and each step then moves it.
    connectToBmc();
    const QString calibrate = QStringLiteral(
        "check MainWindow 修改内置分压电阻选择框 on\n"
        "type MainWindow 内置电阻RA编辑框 1000\n"
        "click MainWindow 总电压检测标定按钮\n"
        "wait 500\n"
        "click MainWindow 读总电压量程按钮\n"
        "wait 500\n");
    ASSERT_EQ(runToolScript(calibrate), QString());
    // (0 + 1000 + 10) / 10 x 5 V over 65535 counts, times 65535 counts.
    EXPECT_EQ(text("总电压量程显示标签"), QStringLiteral("505.000"));
    ASSERT_EQ(runToolScript(QStringLiteral("select MainWindow 总电压步进标定选择组合框 2\n"
                                           "click MainWindow 总电压检测步进微调加大按钮\n"
                                           "wait 500\n"
                                           "click MainWindow 读总电压量程按钮\n"
                                           "wait 500\n"
                                           "type MainWindow 电流传感器零位值编辑框 30000\n"
                                           "click MainWindow 手动设置电流传感器零位按钮\n"
                                           "wait 500\n"
                                           "click MainWindow 读电流传感器零位按钮\n"
                                           "wait 500\n")),
              QString());
    // One step up at step index 2 moves the range from 505.000 to 510.050, which is 1% more.
    EXPECT_EQ(text("总电压量程显示标签"), QStringLiteral("510.050"));
    EXPECT_EQ(text("电流传感器零位显示标签"), QStringLiteral("30000"));
    const sim::CalibratedChannel* voltage = simulator->responder().parameters().channel(0x09A00118);
    // The test stops if the store keeps no channel for this request.
    ASSERT_NE(voltage, nullptr);
    // The shown range must equal the simulator's own channel range at three decimals.
    EXPECT_EQ(text("总电压量程显示标签"), formatDecimal3(voltage->range()));
}

// The charging module: its readings, and a charge paused and continued.
TEST_F(ParametersEndToEndTest, ChargerIsPausedAndContinued) {
    connectToBmc();
    const QString snapshotPath = scratch.filePath(QStringLiteral("charging.json"));
    // Pauses the charge, then reads the pause status, socket temperatures and port current, and
    // resets faults. The waits let each answer arrive before the snapshot.
    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow 控制充电机暂停充电按钮\n"
                                           "wait 400\n"
                                           "click MainWindow 读充电机报告当前暂停状态按钮\n"
                                           "click MainWindow 读直流充电插座温度值按钮\n"
                                           "click MainWindow 读直流充电口电流检测值按钮\n"
                                           "click MainWindow 复位充电故障状态按钮\n"
                                           "wait 600\n"
                                           "snapshot %1\n")
                                .arg(snapshotPath)),
              QString());
    const QJsonObject paused = snapshotControls(snapshotPath);
    // The module's English words read in Chinese, as the page is.
    EXPECT_EQ(shownText(paused, "充电机报告当前暂停状态显示标签"), QStringLiteral("暂停"));
    // Both socket temperatures are listed by number.
    EXPECT_EQ(shownText(paused, "直流充电插座温度值显示标签"), QStringLiteral("1: 31,  2: -5"));
    EXPECT_EQ(shownText(paused, "直流充电口电流检测值显示标签"), QStringLiteral("48.250"));
    EXPECT_EQ(shownText(paused, "复位充电故障状态显示标签"), QStringLiteral("模块已收到"));
    // The store's charger is paused, so the display matches the simulated module.
    EXPECT_TRUE(simulator->responder().parameters().charger().paused);

    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow 控制充电机继续充电按钮\n"
                                           "wait 400\n"
                                           "click MainWindow 读充电机报告当前暂停状态按钮\n"
                                           "wait 400\n")),
              QString());
    // After continuing, the read back shows "继续", and the store is no longer paused.
    EXPECT_EQ(text("充电机报告当前暂停状态显示标签"), QStringLiteral("继续"));
    EXPECT_FALSE(simulator->responder().parameters().charger().paused);
}

// A BMC that refuses leaves "Error" in every row whose answer carries a status.
TEST_F(ParametersEndToEndTest, RefusedWritesAreNotShownAsDone) {
    // Makes the simulated BMC refuse writes, then checks that each status-bearing answer shows
    // "Error".
    connectToBmc();
    // Every write after this call is refused by the simulated BMC.
    simulator->responder().parameters().setWriteAnswer(sim::WriteAnswer::Refuse);
    ASSERT_EQ(runToolScript(QStringLiteral("type MainWindow 安装BIC数量设定编辑框 2\n"
                                           "click MainWindow 保存安装BIC数量按钮\n"
                                           "type MainWindow 开始均衡电压设定编辑框 3400\n"
                                           "click MainWindow 保存开始均衡电压按钮\n"
                                           "type MainWindow 标定SOC输入编辑框 50\n"
                                           "click MainWindow 标定SOC按钮\n"
                                           "click MainWindow 发送进入设定模式的按钮\n"
                                           "wait 800\n")),
              QString());
    EXPECT_EQ(text("参数标定界面安装BIC数量显示标签"), QStringLiteral("Error"));
    EXPECT_EQ(text("开始均衡电压显示标签"), QStringLiteral("Error"));
    EXPECT_EQ(text("标定SOC应答显示标签"), QStringLiteral("Error"));
    // A refused setting-mode request shows this failure sentence instead of the entered-mode text.
    EXPECT_EQ(text("BMC响应设定模式命令的标签"),
              QStringLiteral("未能进入设定模式，请检查BMC状态等。"));
    // The store still holds three BICs, so the refused write of 2 changed nothing.
    EXPECT_EQ(simulator->responder().parameters().installedBicCount(), 3);
}

}  // namespace
}  // namespace bms::test
