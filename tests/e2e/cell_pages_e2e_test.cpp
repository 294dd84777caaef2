// The cell pages against the simulated BMC over TCP: a script ticks cell reading, pages through
// every BIC with ">" and records the screen; each snapshot must show that BIC's cells as the
// simulated pack holds them, and the communication timer asks for one BIC per second.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>

#include <algorithm>

#include "cell_frames.h"
#include "core/codecs.h"
#include "core/session.h"
#include "e2e/e2e_fixture.h"
#include "monitor/cell_layout.h"
#include "ui/script_runner.h"

namespace bms::test {
namespace {

constexpr int kBics = 3;
constexpr int kCells = 14;   // cells 15 and 16 stay "*"
constexpr int kSensors = 7;  // sensor 8 stays "*"
// Counted from 1, so the mask bit is 1u << (5 - 1), that is 0x10.
constexpr int kMaskedCell = 5;
constexpr int kMaskedSensor = 2;

// The frame monitor's panes with the time each sent line went out.
struct TimedMonitor : RecordingMonitor {
    QElapsedTimer clock;
    QList<qint64> sentAt;
    // The clock starts when the monitor is built, so sentAt holds milliseconds since then; only
    // the gaps between entries are checked.
    TimedMonitor() { clock.start(); }
    // The base records the line first, then one time is appended in the same call, so
    // sentAt.mid(n) is meant to line up with sent.mid(n).
    void appendSent(const QString& line) override {
        RecordingMonitor::appendSent(line);
        sentAt.append(clock.elapsed());
    }
};

class CellPagesEndToEndTest : public EndToEndTest {
protected:
    // Attached in the constructor, so frames are timed from the first connect on.
    CellPagesEndToEndTest() { window.frameLog().attach(&timed); }

    void connectToPack(const sim::PackConfig& pack) {
        sim::SimOptions options;
        options.pack = pack;
        startSimulator(options);
        useNetwork(1, simulator->serverPort());
        pressConnect();
        // The cell-reading checkbox becoming enabled is what tells the test that the script may
        // tick it.
        ASSERT_TRUE(waitFor([&] { return control<QCheckBox>("读取单体信息选择框")->isEnabled(); }));
    }

    // The last of the seven answers for this BIC has been decoded.
    bool allAnswersIn(int bic) {
        // For BIC 3 this is ",09A117" + hex2(3) + ","; the commas on both sides keep it from
        // matching inside a longer field.
        const QString lastAnswer = QStringLiteral(",09A117") + hex2(bic) + u',';
        return std::any_of(timed.received.begin(), timed.received.end(),
                           [&](const QString& line) { return line.contains(lastAnswer); });
    }

    // Reads a snapshot file and returns the controls of the first window listed, which the paging
    // test reads as the main window; a file that fails to open is recorded as a failure.
    QJsonObject mainControls(const QString& snapshotPath) {
        QFile file(snapshotPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << snapshotPath.toStdString();
        const QJsonArray windows =
            QJsonDocument::fromJson(file.readAll())[QStringLiteral("windows")].toArray();
        return windows.first()[QStringLiteral("controls")].toObject();
    }

    QString labelText(const QString& name) { return window.controls().get<QLabel>(name)->text(); }

    // Keeps only the sent lines with ",6,09A010", the cell request; the paging test checks that
    // ",5," requests are absent after the tick.
    QList<QString> sentCellRequests() {
        QList<QString> requests;
        for (const QString& line : timed.sent)
            if (line.contains(QStringLiteral(",6,09A010"))) requests.append(line);
        return requests;
    }

    TimedMonitor timed;
};

QString shownText(const QJsonObject& controls, const QString& name) {
    return controls[name][QStringLiteral("text")].toString();
}

// Checks one snapshot against the pack model: both BIC number labels, the board temperature, each
// cell's voltage to three decimals plus "V", balance ON or OFF from bit cell-1 of balancingBits
// (cell 3 is bit 0x4), and each sensor's temperature.
void expectBicShown(const QJsonObject& controls, const sim::PackModel& pack, int bic) {
    EXPECT_EQ(shownText(controls, QStringLiteral("实时返回的BIC编号标签")), QString::number(bic));
    EXPECT_EQ(shownText(controls, QStringLiteral("计划读取的BIC编号标签")), QString::number(bic));
    EXPECT_EQ(shownText(controls, QStringLiteral("实时返回的BIC电路温度标签")),
              QString::number(pack.boardCelsius(bic)));
    const std::uint16_t balancing = sim::balancingBits(pack, bic);
    for (int cell = 1; cell <= kCellsPerBic; ++cell) {
        SCOPED_TRACE(testing::Message() << "cell " << cell);
        // The masked cell still counts as present, so its balance label shows ON or OFF while its
        // voltage label reads "*".
        const bool present = cell <= kCells;
        const QString voltage =
            present && cell != kMaskedCell
                ? formatDecimal3(pack.cellMillivolts(bic, cell) / 1000.0) + QStringLiteral("V")
                : QStringLiteral("*");
        EXPECT_EQ(shownText(controls, cellVoltageLabelName(cell)), voltage);
        const QString balance = !present                         ? QStringLiteral("*")
                                : balancing & (1u << (cell - 1)) ? QStringLiteral("ON")
                                                                 : QStringLiteral("OFF");
        EXPECT_EQ(shownText(controls, cellBalanceLabelName(cell)), balance);
    }
    for (int sensor = 1; sensor <= kSensorsPerBic; ++sensor) {
        SCOPED_TRACE(testing::Message() << "sensor " << sensor);
        const QString temperature = sensor <= kSensors
                                        ? QString::number(pack.sensorCelsius(bic, sensor))
                                        : QStringLiteral("*");
        EXPECT_EQ(shownText(controls, sensorTemperatureLabelName(sensor)), temperature);
    }
}

TEST_F(CellPagesEndToEndTest, PagingThroughEveryBicShowsItsCells) {
    sim::PackConfig pack;
    pack.bicCount = kBics;
    pack.cellsPerBic = kCells;
    pack.sensorsPerBic = kSensors;
    pack.maskedCells = 1u << (kMaskedCell - 1);
    connectToPack(pack);
    EXPECT_EQ(text("监视界面的安装BIC数量显示标签"), QString::number(kBics));

    // Stays -1 until the checkbox toggles; the lambda then stores how many lines had gone out, so
    // the later checks see only the traffic after reading was ticked.
    qsizetype sentBeforeReading = -1;
    QObject scope;  // ends the connection with the test
    QObject::connect(control<QCheckBox>("读取单体信息选择框"), &QCheckBox::toggled, &scope,
                     [&] { sentBeforeReading = timed.sent.size(); });
    ASSERT_EQ(runToolScript(QStringLiteral("check MainWindow 读取单体信息选择框 on\n")), QString());
    QStringList snapshots;
    // Each pass waits for that BIC's last answer, snapshots the screen, then presses ">", so the
    // next pass waits on the next BIC.
    for (int bic = 1; bic <= kBics; ++bic) {
        ASSERT_TRUE(waitFor([&] { return allAnswersIn(bic); })) << "BIC " << bic;
        snapshots << scratch.filePath(QStringLiteral("bic%1.json").arg(bic));
        ASSERT_EQ(runToolScript(QStringLiteral("snapshot %1\n"
                                               "click MainWindow 下一个BIC按钮\n")
                                    .arg(snapshots.last())),
                  QString());
    }

    // ">" stops at the last BIC: what the script last asked for is still the last BIC.
    EXPECT_EQ(text("计划读取的BIC编号标签"), QString::number(kBics));
    // Snapshots are indexed from 0 while BICs count from 1.
    for (int bic = 1; bic <= kBics; ++bic) {
        SCOPED_TRACE(testing::Message() << "BIC " << bic);
        expectBicShown(mainControls(snapshots[bic - 1]), simulator->pack(), bic);
    }

    // Once reading is ticked, every tick asks for cells in place of the status, once a second.
    ASSERT_GE(sentBeforeReading, 0);
    const QList<QString> sentSinceTicked = timed.sent.mid(sentBeforeReading);
    for (const QString& line : sentSinceTicked)
        EXPECT_FALSE(line.contains(QStringLiteral(",5,"))) << line.toStdString();
    const QList<QString> requests = sentCellRequests();
    ASSERT_GE(requests.size(), kBics);
    for (int bic = 1; bic <= kBics; ++bic) {
        const QString request = QStringLiteral(",6,09A010") + hex2(bic) + u',';
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                                [&](const QString& line) { return line.contains(request); }))
            << "BIC " << bic;
    }
    EXPECT_EQ(window.session().communicationTimer().period(), 1000);
    const QList<qint64> at = timed.sentAt.mid(sentBeforeReading);
    // Any gap under 900 ms fails, which leaves 100 ms of slack below the 1000 ms period checked
    // above.
    for (qsizetype i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], 900) << "requests " << i - 1 << " and " << i;
}

// The BMC reports the two masks in turn; after two answers both apply.
TEST_F(CellPagesEndToEndTest, BothMasksArriveWhileReadingStaysOnOneBic) {
    sim::PackConfig pack;
    pack.bicCount = 2;
    // Bit 4 masks cell 5; the next line's bit 1 masks sensor 2.
    pack.maskedCells = 1u << (kMaskedCell - 1);
    pack.maskedSensors = 1u << (kMaskedSensor - 1);
    connectToPack(pack);
    ASSERT_EQ(runToolScript(QStringLiteral("check MainWindow 读取单体信息选择框 on\n")), QString());

    const sim::PackModel& shown = simulator->pack();
    const auto temperature = [&](int sensor) {
        return labelText(sensorTemperatureLabelName(sensor));
    };
    // Before any answer every label is "*": sensor 1 shows when the data is there.
    ASSERT_TRUE(waitFor([&] {
        // Sensor 1 showing a value while sensor 2 still shows "*" means data has arrived and the
        // sensor mask is in force.
        return temperature(1) != QStringLiteral("*") && temperature(kMaskedSensor) == u'*';
    }));
    EXPECT_EQ(temperature(1), QString::number(shown.sensorCelsius(1, 1)));
    EXPECT_EQ(labelText(cellVoltageLabelName(kMaskedCell)), QStringLiteral("*"));
    // At least two cell requests have gone out, so the two answers that carry the two masks can
    // have come back.
    EXPECT_GE(sentCellRequests().size(), 2);

    // "*" shows them once.
    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow 临时查看一次被屏蔽的单体数据按钮\n")),
              QString());
    // After the one-time view button, the masked cell shows BIC 1's real voltage in place of "*".
    EXPECT_EQ(labelText(cellVoltageLabelName(kMaskedCell)),
              formatDecimal3(shown.cellMillivolts(1, kMaskedCell) / 1000.0) + QStringLiteral("V"));
    EXPECT_EQ(temperature(kMaskedSensor), QString::number(shown.sensorCelsius(1, kMaskedSensor)));
}

}  // namespace
}  // namespace bms::test
