// The accessory windows against the simulated modules over TCP: a script opens every window and
// writes and reads a setting on each (a Chinese WiFi name among them); a second script records
// the screen in both languages.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>

#include "accessories/wifi_window.h"
#include "controls/window_registry.h"
#include "core/session.h"
#include "e2e/e2e_fixture.h"
#include "ui/script_runner.h"

namespace bms::test {
namespace {

// Drives the accessory windows against a simulated module set reached over TCP. The fixture starts
// the simulator, points the network link at its port and presses connect, and each test first
// waits for the connect button to read "停止". The tests then act only through tool scripts, whose
// result is an empty string on success and the error text otherwise. Results are read back by
// polling labels of windows found through the window registry, from JSON snapshots taken before
// and after switching to English, and from the lines the monitor saw sent.
const QString kWifiName = QStringLiteral("储能站无线网络-2");

class AccessoriesEndToEndTest : public EndToEndTest {
protected:
    AccessoriesEndToEndTest() {
        sim::SimOptions options;
        // The simulated pack gets environment sensors, which the Environment window's firmware,
        // sensor number and humidity checks rely on.
        options.pack.environmentSensors = true;
        startSimulator(options);
        // The port is the simulator's, so this must follow startSimulator.
        useNetwork(1, simulator->serverPort());
        // Connecting is only started here; nothing waits for it in the constructor.
        pressConnect();
    }

    // A window that is not open gives a text no expectation matches, instead of a null
    // dereference.
    QString shown(WindowId id, const char* name) {
        const ControlIndex* controls = window.windows().controls(id);
        return controls ? controlText(*controls, name) : QStringLiteral("(window closed)");
    }
    bool shows(WindowId id, const char* name, const QString& text) {
        // Polls until the label shows exactly the text or the limit of 15000 runs out; a closed
        // window never matches.
        return waitFor([&] { return shown(id, name) == text; }, 15000);
    }

    // Window name -> its entry in a snapshot.
    QHash<QString, QJsonObject> snapshotWindows(const QString& path) {
        QFile file(path);
        // A file that cannot be opened is a non-fatal failure; the empty read then yields an empty
        // map, and every later lookup an empty entry.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QHash<QString, QJsonObject> windows;
        for (const QJsonValue& entry :
             QJsonDocument::fromJson(file.readAll())[QStringLiteral("windows")].toArray())
            windows.insert(entry[QStringLiteral("name")].toString(), entry.toObject());
        return windows;
    }
};

// A missing window, control or text key gives an empty string, so the comparison fails rather than
// crashing.
QString controlIn(const QJsonObject& window, const char* name) {
    return window[QStringLiteral("controls")][QString::fromUtf8(name)][QStringLiteral("text")]
        .toString();
}

TEST_F(AccessoriesEndToEndTest, EveryAccessoryWindowWritesAndReadsItsModule) {
    ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("停止"); }));
    // Each line names an action, a window and a control; "type" takes the rest of the line as the
    // text, and %1 puts the Chinese WiFi name through the script.
    const QString actions = QStringLiteral(
                                "open SwitchControlWindow\n"
                                "click SwitchControlWindow 开关3持续开_按钮\n"
                                "type SwitchControlWindow 模拟量或PWM初始值输入编辑框 80\n"
                                "click SwitchControlWindow 保存模拟量或PWM初始值按钮\n"
                                "click SwitchControlWindow 读模拟量或PWM初始值按钮\n"
                                "open EnvironmentWindow\n"
                                "click EnvironmentWindow 读取固件版本按钮\n"
                                "type EnvironmentWindow 传感器编号设置输入编辑框 4\n"
                                "click EnvironmentWindow 保存传感器编号按钮\n"
                                "click EnvironmentWindow 读取传感器编号按钮\n"
                                "open LocationWindow\n"
                                "click LocationWindow 持续读取GPS信息按钮\n"
                                "open Nrf24Window\n"
                                "type Nrf24Window 组号输入编辑框 42\n"
                                "click Nrf24Window 保存组号按钮\n"
                                "click Nrf24Window 读取组号按钮\n"
                                "click Nrf24Window 读取开始CANID按钮\n"
                                "open DataLoggerWindow\n"
                                "type DataLoggerWindow 时输入编辑框 13\n"
                                "type DataLoggerWindow 分输入编辑框 45\n"
                                "type DataLoggerWindow 秒输入编辑框 0\n"
                                "click DataLoggerWindow 保存时间按钮\n"
                                "click DataLoggerWindow 读取时间按钮\n"
                                "open WifiWindow\n"
                                "type WifiWindow WiFi名称编辑框 %1\n"
                                "click WifiWindow 保存WiFi名称按钮\n")
                                .arg(kWifiName);
    // Comparing with an empty string shows the script's error text in a failure.
    ASSERT_EQ(runToolScript(actions), QString());
    // The eight words go out one every 100 ms, and a read must wait for the save's run.
    using enum WindowId;
    ASSERT_TRUE(shows(Wifi, "WiFi名称值显示标签", QStringLiteral("Done")));
    // "Done" appears before the save's paced run has ended, so the read is clicked only once the
    // WiFi window's pauses are no longer running.
    ASSERT_TRUE(waitFor([&] {
        return !qobject_cast<WifiWindow*>(window.windows().find(Wifi))->pauses().running();
    }));
    ASSERT_EQ(runToolScript(QStringLiteral("click WifiWindow 读取WiFi名称按钮\n")), QString());

    EXPECT_TRUE(shows(SwitchControl, "开关3反馈信息标签", QStringLiteral("Done")));
    EXPECT_TRUE(shows(SwitchControl, "模拟量或PWM初始值显示标签", QStringLiteral("80")));
    EXPECT_TRUE(shows(Environment, "固件版本值显示标签", QStringLiteral("201")));
    EXPECT_TRUE(shows(Environment, "传感器编号设置状态回应显示标签", QStringLiteral("4")));
    // Sensors 4 and up report with every status poll from now on.
    EXPECT_TRUE(
        waitFor([&] { return shown(Environment, "温湿度传感器4湿度值标签") != "*"; }, 15000));
    EXPECT_TRUE(shows(Location, "定位有效性显示标签", QStringLiteral("有效")));
    EXPECT_TRUE(shows(Location, "纬度显示标签", QStringLiteral("北纬：22.50205666")));
    EXPECT_TRUE(shows(Nrf24, "组号显示标签", QStringLiteral("42")));
    EXPECT_TRUE(shows(Nrf24, "开始CANID值显示标签", QStringLiteral("18FF50E5")));
    EXPECT_TRUE(shows(DataLogger, "当前时标签", QStringLiteral("13")));
    // Checked without waiting: by the time the hour has shown, the minute is expected to be there
    // too.
    EXPECT_EQ(shown(DataLogger, "当前分标签"), QStringLiteral("45"));
    EXPECT_TRUE(shows(Wifi, "WiFi名称值显示标签", kWifiName));

    const QString chinese = scratch.filePath(QStringLiteral("chinese.json"));
    const QString english = scratch.filePath(QStringLiteral("english.json"));
    // Both snapshots come from one script, so the only change between them is the language switch.
    ASSERT_EQ(
        runToolScript(QStringLiteral("snapshot %1\nclick MainWindow 英文单选框\nsnapshot %2\n")
                          .arg(chinese, english)),
        QString());
    const QHash<QString, QJsonObject> before = snapshotWindows(chinese);
    const QHash<QString, QJsonObject> after = snapshotWindows(english);
    struct Case {
        const char* window;
        const char* control;  // null: the title
        const char* chinese;
        const char* english;
    };
    // Values reported by the modules, such as "Done" and the WiFi name, are the same in both
    // languages; only fixed captions and titles are translated.
    const Case cases[] = {
        {"SwitchControlWindow", nullptr, "开关量控制", "Switch control"},
        {"SwitchControlWindow", "开关0标记标签", "开关0", "SW0"},
        {"SwitchControlWindow", "开关3持续开_按钮", "开", "ON"},
        {"SwitchControlWindow", "开关3反馈信息标签", "Done", "Done"},
        {"EnvironmentWindow", nullptr, "BMS系统环境湿度监测数据",
         "BMS Environmental humidity monitoring data"},
        {"EnvironmentWindow", "温湿度传感器相对湿度标签", "相对湿度", "Humidity"},
        {"LocationWindow", "持续读取GPS信息按钮", "持续读取", "Continuous reading"},
        {"Nrf24Window", "组号标记标签", "组号", "Group number"},
        {"WifiWindow", "WiFi名称值显示标签", "储能站无线网络-2", "储能站无线网络-2"},
        {"DataLoggerWindow", "标签1", "时间", "Time"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.window) + " " + (test.control ? test.control : "title"));
        // A window missing from a snapshot looks up as an empty object, so its texts come out
        // empty and the case fails.
        const QJsonObject& zh = before[QString::fromLatin1(test.window)];
        const QJsonObject& en = after[QString::fromLatin1(test.window)];
        const auto text = [&](const QJsonObject& entry) {
            return test.control ? controlIn(entry, test.control)
                                : entry[QStringLiteral("title")].toString();
        };
        EXPECT_EQ(text(zh), QString::fromUtf8(test.chinese));
        EXPECT_EQ(text(en), QString::fromUtf8(test.english));
    }
}

// An engineer reads the WiFi rows top to bottom without waiting for each: every setting the
// simulated module holds arrives, with no error on the way.
TEST_F(AccessoriesEndToEndTest, TheWifiRowsReadOneAfterAnotherWithoutAnError) {
    ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("停止"); }));
    // Any error the session indicates during the reads is counted and must stay zero.
    QSignalSpy errors(&window.session(), &Session::errorIndicated);
    ASSERT_EQ(runToolScript(QStringLiteral("open WifiWindow\n"
                                           "click WifiWindow 读取WiFi名称按钮\n"
                                           "wait 300\n"
                                           "click WifiWindow 读取WiFi密码按钮\n"
                                           "wait 300\n"
                                           "click WifiWindow 读取服务器地址按钮\n"
                                           "wait 300\n"
                                           "click WifiWindow 读取服务器端口按钮\n")),
              QString());
    using enum WindowId;
    EXPECT_TRUE(shows(Wifi, "WiFi名称值显示标签", QStringLiteral("储能站-WiFi")));
    EXPECT_TRUE(shows(Wifi, "WiFi密码值显示标签", QStringLiteral("*********")));  // demo-pass
    EXPECT_TRUE(shows(Wifi, "服务器地址值显示标签", QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(shows(Wifi, "服务器端口值显示标签", QStringLiteral("10000")));
    // Besides no error signal, no error notice window may have been opened.
    EXPECT_EQ(errors.count(), 0);
    EXPECT_FALSE(window.windows().exists(ErrorNotice));

    // Each run went out whole, in the order of the clicks.
    QStringList reads;
    // Only sent lines containing ",20000000," are kept, and from each the fifth comma-separated
    // field, counted from zero as field 4.
    for (const QString& line : monitor.sent)
        if (line.contains(QStringLiteral(",20000000,"))) reads.append(line.section(u',', 4, 4));
    QStringList expected;
    // Three rows of eight words each, starting at 0x00, 0x20 and 0x40 and stepping by 4, followed
    // by the two words of the last row.
    for (const int first : {0x00, 0x20, 0x40})
        for (int k = 0; k < 8; ++k)
            expected.append(QStringLiteral("32") + hex8(first + 4 * k).right(6));
    expected << QStringLiteral("32000060") << QStringLiteral("32000064");
    // Joining both lists with spaces makes a failure print the whole sent sequence next to the
    // expected one.
    EXPECT_EQ(reads.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

}  // namespace
}  // namespace bms::test
