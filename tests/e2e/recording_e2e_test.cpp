// A script records the simulated pack to CSV for a few seconds while paging through its BICs;
// every row must hold what the simulated pack holds, and every BIC read must be recorded. Cell
// reading holds the status poll back: from then on no summary comes, and the rows leave it
// empty while its age grows.

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>

#include <set>

#include "core/codecs.h"
#include "e2e/e2e_fixture.h"
#include "trends/csv_rows.h"
#include "ui/script_runner.h"

namespace bms::test {
namespace {

constexpr int kBics = 3;
constexpr int kCells = 12;
constexpr int kMaskedCell = 4;

class RecordingEndToEndTest : public EndToEndTest {};

TEST_F(RecordingEndToEndTest, RowsMatchTheSimulatedPack) {
    sim::SimOptions options;
    options.pack.bicCount = kBics;
    options.pack.cellsPerBic = kCells;
    options.pack.maskedCells = 1u << (kMaskedCell - 1);
    startSimulator(options);
    useNetwork(1, simulator->serverPort());
    pressConnect();
    ASSERT_TRUE(waitFor([&] { return control<QCheckBox>("读取单体信息选择框")->isEnabled(); }));
    // Cell reading takes the place of the status poll: the summary comes first.
    ASSERT_TRUE(waitFor([&] { return text("电量标签") != u'*' && text("总电压标签") != u'*'; }));

    const QString csv = scratch.filePath(QStringLiteral("pack.csv"));
    ASSERT_EQ(runToolScript(QStringLiteral("open TrendsWindow\n"
                                           "type TrendsWindow recordingPathEdit %1\n"
                                           "select TrendsWindow recordingRateCombo 1\n"
                                           "click TrendsWindow recordingStartButton\n"
                                           "check MainWindow 读取单体信息选择框 on\n"
                                           "wait 1500\n"
                                           "click MainWindow 下一个BIC按钮\n"
                                           "wait 1200\n"
                                           "click MainWindow 下一个BIC按钮\n"
                                           "wait 1500\n"
                                           "click TrendsWindow recordingStopButton\n")
                                .arg(csv)),
              QString());

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.takeFirst(), csvHeader());
    ASSERT_GE(lines.size(), 3);

    const sim::PackModel& pack = simulator->pack();
    const sim::PackExtremes extremes = pack.extremes();
    const QStringList summary = {formatDecimal(float(pack.packVoltage()), 3),
                                 formatDecimal(float(pack.current()), 3),
                                 formatDecimal(pack.socPermille() / 10.0, 1),
                                 formatDecimal3(extremes.highestCellMv / 1000.0),
                                 formatDecimal3(extremes.lowestCellMv / 1000.0),
                                 QString::number(extremes.highestCellMv - extremes.lowestCellMv)};
    std::set<int> bicsRecorded;
    QDateTime previous;
    bool summaryStopped = false;
    double previousAge = -1;
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QStringList fields = line.split(u',');
        ASSERT_EQ(fields.size(), 26);
        const QDateTime time = QDateTime::fromString(fields[0], Qt::ISODateWithMs);
        ASSERT_TRUE(time.isValid());
        EXPECT_TRUE(fields[0].endsWith(u'Z'));
        if (previous.isValid()) {
            EXPECT_GE(time, previous);
        }
        previous = time;
        // A value is the pack's, or empty once no status poll is answered any more.
        const QStringList shown = fields.mid(1, 6);
        if (summaryStopped) EXPECT_EQ(shown, QStringList(6));
        for (int i = 0; i < 6; ++i)
            if (!shown[i].isEmpty()) EXPECT_EQ(shown[i], summary[i]);
        summaryStopped = summaryStopped || shown == QStringList(6);
        bool number = false;
        const double age = fields[25].toDouble(&number);
        ASSERT_TRUE(number);
        if (summaryStopped) {
            EXPECT_GE(age, previousAge);
            previousAge = age;
        }
        if (fields[7].isEmpty()) continue;
        const int bic = fields[7].toInt();
        bicsRecorded.insert(bic);
        for (int cell = 1; cell <= 16; ++cell) {
            const QString value =
                cell > kCells ? QString() : formatDecimal3(pack.cellMillivolts(bic, cell) / 1000.0);
            // The BMC reports the voltage and temperature masks in turn: the masked cell may
            // show its value until the voltage mask has come.
            if (cell == kMaskedCell && fields[7 + cell] == QStringLiteral("masked")) continue;
            EXPECT_EQ(fields[7 + cell], value) << "BIC " << bic << " cell " << cell;
        }
    }
    EXPECT_EQ(bicsRecorded, (std::set<int>{1, 2, 3}));
    EXPECT_GE(previousAge, 3.0);  // the script reads cells for over four seconds
}

}  // namespace
}  // namespace bms::test
