// Factory mode end to end: the tool started from a folder of its own that holds the factory
// file, against the simulated BMC. A script writes the BMC's number and counters, saying yes to
// the question before the first write, reads the temperature page, fills in and saves BMC
// parameter group 1 and records the screen; the simulated BMC keeps every value.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

#include "accessories/factory_presets.h"
#include "e2e/e2e_fixture.h"
#include "params/parameter_row.h"
#include "support/programs.h"

namespace bms::test {
namespace {

// Searches every parameter table for the first row whose editor control has this name and whose
// block has a write request. It returns null when no writable row uses that editor, and the test
// then skips that preset value.
const ParameterRow* rowEditedBy(const char* editor) {
    for (const auto table : allParameterTables())
        for (const ParameterRow& row : table)
            if (row.editor && row.block->writeRequest && qstrcmp(row.editor, editor) == 0)
                return &row;
    return nullptr;
}

// The value a stored field holds, as the preset gives it (an item index or a number).
std::optional<double> storedValue(const ParameterRow& row, const QString& field) {
    // Decodes the hex field by the row's coding. For example, a SignedByte field "FE" gives 254,
    // which the int8 cast turns into -2, and a Tenths16 field "01F4" gives 500 / 10.0 = 50.0. Any
    // other coding yields an empty optional, so the caller fails and reports the coding number.
    switch (row.coding) {
        case ValueCoding::ComboIndex:
        case ValueCoding::UnsignedByte:
        case ValueCoding::Unsigned16:
            return double(hexToInt(field));
        case ValueCoding::SignedByte:
            return double(std::int8_t(hexToInt(field)));
        case ValueCoding::Tenths16:
            return hexToInt(field) / 10.0;
        case ValueCoding::Single:
            return double(hexToFloat(field));
        default:
            return std::nullopt;
    }
}

// Runs the real tool as a separate process, installed in its own folder, while the simulator
// started in this process answers it.
class FactoryEndToEndTest : public EndToEndTest {
protected:
    // A copy of the tool in a folder of its own, with the factory file beside it.
    QString installTool(const QByteArray& factoryFile) {
        // The folder lies inside the test's QTemporaryDir, so each test gets a fresh copy of the
        // program and factory file. EXPECT rather than ASSERT is used so a failing step is
        // reported while the path is still returned.
        const QString folder = scratch.filePath(QStringLiteral("program"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString tool = QDir(folder).filePath(QStringLiteral("bms-tool"));
        EXPECT_TRUE(QFile::copy(programPath("bms-tool"), tool));
        // The given bytes are written unchanged as BMS_Factory.txt beside the copied program. The
        // file is closed when `file` leaves scope at the return.
        QFile file(QDir(folder).filePath(QStringLiteral("BMS_Factory.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(factoryFile);
        return tool;
    }

    // Runs the tool's script to its end, the simulator answering meanwhile in this process.
    int runTool(const QString& tool, const QString& script) {
        const QString path = scratch.filePath(QStringLiteral("factory.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script is closed here, before the tool starts, so that all its bytes are on disk
        // when the process reads it.
        file.write(script.toUtf8());
        file.close();
        QProcess process;
        // Settings are kept in a folder inside the scratch directory, which is removed along with
        // the test.
        process.start(tool, {QStringLiteral("--script"), path, QStringLiteral("--settings-dir"),
                             scratch.filePath(QStringLiteral("settings"))});
        // waitFor spins the event loop, which lets the in-process simulator keep answering the
        // tool. The 110000 ms limit covers the script's own waits (1500 + 1500 + 8000 + 24000 =
        // 35000 ms) plus every other step.
        EXPECT_TRUE(waitFor([&] { return process.state() == QProcess::NotRunning; }, 110000))
            << "the tool did not end";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // A nonzero exit code adds the tool's standard error output as a failure, and the code is
        // still returned so the caller can assert on it.
        if (process.exitCode() != 0) ADD_FAILURE() << process.readAllStandardError().toStdString();
        return process.exitCode();
    }
};

// The simulator runs with default options. Its TCP port, its default BMC number and the snapshot
// path are filled into the script.
TEST_F(FactoryEndToEndTest, AScriptWritesTheCountersAndSavesTheBmcPreset) {
    startSimulator({});
    const QString tool = installTool("09a030\r\n");
    const QString snapshot = scratch.filePath(QStringLiteral("factory.json"));
    const QString script = QStringLiteral(
                               "click MainWindow 网络通信单选框\n"
                               "select MainWindow 网络模式选择框 1\n"
                               "type MainWindow 服务器地址编辑框 127.0.0.1\n"
                               "type MainWindow 服务器端口编辑框 %1\n"
                               "type MainWindow BMC编号编辑框 %2\n"
                               "click MainWindow 通信按钮\n"
                               "wait 1500\n"
                               "select MainWindow 总选择夹 2\n"
                               "select MainWindow 参数标定选择夹 0\n"
                               "click MainWindow 打开出厂标定功能按钮\n"
                               "type FactoryCalibrationWindow 编号1至3位编辑框 100\n"
                               "type FactoryCalibrationWindow 编号4至6位编辑框 200\n"
                               "type FactoryCalibrationWindow 编号7至9位编辑框 300\n"
                               "click FactoryCalibrationWindow 标定BMC编号按钮\n"
                               "click FactoryCalibrationWindow firstWriteConfirmButton\n"
                               "type FactoryCalibrationWindow 标定累计工作时间编辑框 43210\n"
                               "click FactoryCalibrationWindow 标定累计工作时间按钮\n"
                               "type FactoryCalibrationWindow 标定累计充电电量整数编辑框 1500\n"
                               "type FactoryCalibrationWindow 标定累计充电电量浮点编辑框 0.75\n"
                               "click FactoryCalibrationWindow 标定累计充电电量按钮\n"
                               "type FactoryCalibrationWindow 标定累计放电电量整数编辑框 1200\n"
                               "type FactoryCalibrationWindow 标定累计放电电量浮点编辑框 0.125\n"
                               "click FactoryCalibrationWindow 标定累计放电电量按钮\n"
                               // Thresholds read above the limits the preset writes.
                               "select MainWindow 参数标定选择夹 2\n"
                               "click MainWindow temperatureReadAllButton\n"
                               "wait 1500\n"
                               "type FactoryCalibrationWindow 操作迟延时间编辑框 200\n"
                               "click FactoryCalibrationWindow 预置BMC参数组1按钮\n"
                               "wait 8000\n"
                               "click FactoryCalibrationWindow 预标定BMC模块按钮\n"
                               "wait 24000\n"
                               "snapshot %3\n"
                               "quit\n")
                               .arg(simulator->serverPort())
                               .arg(sim::kDefaultBmcNumber)
                               .arg(snapshot);
    // Stops the test if the tool failed, since every check below reads state that only the
    // script's steps produce.
    ASSERT_EQ(runTool(tool, script), 0);

    const sim::FactoryCounters& counters = simulator->responder().factory().counters();
    // The BMC number is the three typed parts 100, 200 and 300 joined in order.
    EXPECT_EQ(counters.bmcNumber, std::optional<std::uint32_t>(100200300));
    EXPECT_EQ(counters.workingTime, 43210u);
    EXPECT_EQ(counters.chargeWhole, 1500u);
    // Exact float equality holds here because 0.75 and 0.125 are exact binary fractions.
    EXPECT_EQ(counters.chargeFraction, 0.75f);
    EXPECT_EQ(counters.dischargeWhole, 1200u);
    EXPECT_EQ(counters.dischargeFraction, 0.125f);

    int stored = 0;
    for (const factory::PresetValue& value : factory::bmcPresetValues()) {
        const ParameterRow* row = rowEditedBy(value.control);
        if (!row) continue;  // the sensor settings of the calibrations, sent with them
        SCOPED_TRACE(value.control);
        // The stored field is looked up by the block's read request id and the row's selector,
        // which is 0 when the row has none.
        const auto field = simulator->responder().parameters().field(
            std::uint32_t(hexToInt(row->block->readRequest)),
            row->selector ? int(hexToInt(row->selector)) : 0);
        ASSERT_TRUE(field);
        ++stored;
        // For ItemText rows, the field must hold the text of the preset's item index.
        if (row->coding == ValueCoding::ItemText) {  // the item's own text is sent
            EXPECT_EQ(*field, QString::fromUtf8(row->items[std::size_t(value.item)]));
            continue;
        }
        const std::optional<double> kept = storedValue(*row, *field);
        ASSERT_TRUE(kept) << "coding " << int(row->coding);
        // Preset values with an item index are compared by that index; the others by their text
        // parsed as a real. For example, text "3.5" on a Tenths16 row must be stored as "0023",
        // since 35 / 10.0 = 3.5.
        const double given = value.item >= 0 ? value.item : parseReal(value.text);
        EXPECT_NEAR(*kept, given, 1e-6) << field->toStdString();
    }
    // Exactly two preset values may lack a writable row. Every other value must have been found
    // and compared.
    EXPECT_EQ(stored, int(factory::bmcPresetValues().size()) - 2);

    QFile file(snapshot);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The snapshot holds a "windows" array of name and controls entries. If no entry is named
    // FactoryCalibrationWindow, the object stays empty, shown() returns empty strings and the
    // checks below fail.
    QJsonObject factoryWindow;
    for (const QJsonValue& entry :
         QJsonDocument::fromJson(file.readAll())[QStringLiteral("windows")].toArray())
        if (entry[QStringLiteral("name")] == QStringLiteral("FactoryCalibrationWindow"))
            factoryWindow = entry[QStringLiteral("controls")].toObject();
    const auto shown = [&](const char* name) {
        return factoryWindow[QString::fromUtf8(name)][QStringLiteral("text")].toString();
    };
    for (const char* label : {"标定BMC编号回应显示标签", "标定累计工作时间回应显示标签",
                              "标定累计充电电量回应显示标签", "标定累计放电电量回应显示标签"})
        EXPECT_EQ(shown(label), QStringLiteral("Done")) << label;
    // The preset and pre-calibration steps report completion in their own labels.
    EXPECT_EQ(shown("已经预置BMC模块参数组提示标签"), QStringLiteral("OK"));
    EXPECT_EQ(shown("sequenceStepLabel"), QStringLiteral("Pre-calibrate the BMC: done"));
}

}  // namespace
}  // namespace bms::test
