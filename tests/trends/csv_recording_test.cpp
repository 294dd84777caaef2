// Recording to CSV: the header and rows from given values, numbers written the same in any
// locale, and a recording driven through the trend window's controls, read back from the disk
// while it still runs.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/live_telemetry.h"
#include "core/session.h"
#include "trends/csv_rows.h"
#include "trends/trends_fixture.h"

namespace bms {
namespace {

using test::TrendsTest;

const QDateTime kTime(QDate(2026, 5, 4), QTime(10, 0, 1, 250), Qt::UTC);

TEST(CsvRowsTest, HeaderNamesEveryColumnWithItsUnit) {
    const QStringList columns = csvHeader().split(u',');
    ASSERT_EQ(columns.size(), 8 + 16 + 1 + 1);
    EXPECT_EQ(columns.mid(0, 8),
              (QStringList{"time_utc", "pack_voltage_V", "pack_current_A", "soc_percent",
                           "cell_max_V", "cell_min_V", "cell_spread_mV", "bic"}));
    EXPECT_EQ(columns[8], QStringLiteral("cell1_V"));
    EXPECT_EQ(columns[23], QStringLiteral("cell16_V"));
    EXPECT_EQ(columns[24], QStringLiteral("balancing_cells"));
    EXPECT_EQ(columns[25], QStringLiteral("pack_summary_age_s"));  // last, for older readers
}

TEST(CsvRowsTest, RowsCarryTheValuesKnownAndLeaveTheOthersEmpty) {
    PackReading pack;
    EXPECT_EQ(csvRow(kTime, pack, std::nullopt, std::nullopt),
              QStringLiteral("2026-05-04T10:00:01.250Z,,,,,,,") + QString(18, u','));

    pack.volts = 401.25;
    pack.amperes = -1500.5;
    pack.socPercent = 65.5;
    pack.highestCellMv = 3350;
    pack.lowestCellMv = 3301;
    BicCells cells;
    cells.bic = 3;
    cells.cellCount = 4;
    cells.maskedCells = 0b0010;
    cells.balancing = 0b1100;
    cells.millivolts = {3301, 3302, 3303, 3350};
    const QString expected = QStringLiteral(
        "2026-05-04T10:00:01.250Z,401.250,-1500.500,65.5,3.350,3.301,49,3,"
        "3.301,masked,3.303,3.350,,,,,,,,,,,,,3 4,12.3");
    EXPECT_EQ(csvRow(kTime, pack, cells, 12300), expected);

    // Another time zone or locale writes the same row.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(csvRow(kTime.toOffsetFromUtc(3600), pack, cells, 12300), expected);
    QLocale::setDefault(QLocale::c());
}

class CsvRecordingTest : public TrendsTest {
protected:
    CsvRecordingTest() { path = dir.filePath(QStringLiteral("session.csv")); }

    template <class T>
    T* trendControl(const char* name) {
        return trendControls().get<T>(QString::fromUtf8(name));
    }
    void startRecording(const QString& file) {
        trendControl<QLineEdit>("recordingPathEdit")->setText(file);
        trendControl<QPushButton>("recordingStartButton")->click();
    }
    void tick() {
        now = now.addMSecs(1000);
        emit feed().recorder().timer().tick();
    }
    // The file as another program sees it now.
    QStringList linesOnDisk() {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        EXPECT_EQ(lines.takeLast(), QString());  // every line ends
        return lines;
    }
    QString shown(const char* label) { return trendControl<QLabel>(label)->text(); }
    // Messages 2 to 5: the first two cells in `first`, the rest zero.
    void receiveVoltages(int bic, const QString& first) {
        receiveCell(2, bic, first, QStringLiteral("00000000"));
        for (int message = 3; message <= 5; ++message)
            receiveCell(message, bic, QStringLiteral("00000000"), QStringLiteral("00000000"));
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(CsvRecordingTest, EveryTicksRowsAreOnTheDiskWhileRecording) {
    receivePower("400", "10");
    receiveExtremes(500, 3350, 3300);
    trendControl<QComboBox>("recordingRateCombo")->setCurrentIndex(0);
    startRecording(path);
    ASSERT_TRUE(feed().recorder().isRecording()) << shown("recordingStatusLabel").toStdString();
    EXPECT_EQ(feed().recorder().timer().period(), 500);
    EXPECT_EQ(linesOnDisk(), QStringList{csvHeader()});

    // The summary came before the start: it is no sample of this recording, only its age is.
    tick();
    EXPECT_EQ(linesOnDisk().size(), 2);
    EXPECT_EQ(linesOnDisk().last(), QStringLiteral("2026-05-04T10:00:01.000Z,,,,,,,") +
                                        QString(17, u',') + QStringLiteral(",1.0"));

    // BIC 1's cells arrive; BIC 2 is paged to and only its first voltages arrive before the
    // tick: its row waits for the rest rather than mix in what BIC 1 left on the page.
    startCellReading(2);
    receiveCell(1, 1, QStringLiteral("02080001"), QStringLiteral("19008000"));
    receiveVoltages(1, QStringLiteral("0CE40CE5"));
    control<QPushButton>("下一个BIC按钮")->click();
    receiveCell(1, 2, QStringLiteral("01080000"), QStringLiteral("19008000"));
    receiveCell(2, 2, QStringLiteral("0D000000"), QStringLiteral("00000000"));
    receivePower("399.5", "-3");
    tick();
    QStringList lines = linesOnDisk();
    ASSERT_EQ(lines.size(), 3);
    const QString summary = QStringLiteral("2026-05-04T10:00:02.000Z,399.500,-3.000,,,,,");
    EXPECT_EQ(lines[2], summary + QStringLiteral("1,3.300,3.301") + QString(15, u',') +
                            QStringLiteral("1,1.0"));

    for (int message = 3; message <= 5; ++message)
        receiveCell(message, 2, QStringLiteral("00000000"), QStringLiteral("00000000"));
    tick();
    lines = linesOnDisk();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[3], QStringLiteral("2026-05-04T10:00:03.000Z,,,,,,,2,3.328") +
                            QString(16, u',') + QStringLiteral(",2.0"));

    // Size and duration of what is on the disk.
    const qint64 bytes = QFile(path).size();
    EXPECT_EQ(feed().recorder().bytesWritten(), bytes);
    EXPECT_EQ(shown("recordingSizeLabel"), QString::number(bytes) + QStringLiteral(" B"));
    EXPECT_EQ(shown("recordingDurationLabel"), QStringLiteral("00:00:03"));

    trendControl<QPushButton>("recordingStopButton")->click();
    EXPECT_FALSE(feed().recorder().isRecording());
    EXPECT_FALSE(feed().recorder().timer().isRunning());
    EXPECT_EQ(linesOnDisk().size(), 4);
}

// The connect button clears the summary: rows no longer repeat the values from before it.
TEST_F(CsvRecordingTest, AfterTheConnectButtonTheSummaryIsEmptyUntilItComesAgain) {
    receivePower("400", "10");
    receiveExtremes(500, 3350, 3300);
    startRecording(path);
    emit window.session().connectPressed();
    tick();
    EXPECT_EQ(linesOnDisk().last(),
              QStringLiteral("2026-05-04T10:00:01.000Z,,,,,,,") + QString(18, u','));
    receivePower("401", "-1");
    tick();
    EXPECT_EQ(linesOnDisk().last(), QStringLiteral("2026-05-04T10:00:02.000Z,401.000,-1.000,,,,,") +
                                        QString(17, u',') + QStringLiteral(",1.0"));
}

// A row never repeats an old value as a new sample: what did not come again since the previous
// row is empty, and the last column says how old the summary is.
TEST_F(CsvRecordingTest, AValueNotRefreshedSinceThePreviousRowIsLeftEmpty) {
    startRecording(path);
    const QString noCells = QString(17, u',');
    receivePower("400", "10");
    receiveExtremes(500, 3350, 3300);
    tick();
    receiveExtremes(510, 3351, 3300);
    tick();
    tick();
    const QStringList lines = linesOnDisk();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("2026-05-04T10:00:01.000Z,400.000,10.000,50.0,3.350,3.300,"
                                       "50,") +
                            noCells + QStringLiteral(",1.0"));
    EXPECT_EQ(lines[2], QStringLiteral("2026-05-04T10:00:02.000Z,,,51.0,3.351,3.300,51,") +
                            noCells + QStringLiteral(",1.0"));
    EXPECT_EQ(lines[3],
              QStringLiteral("2026-05-04T10:00:03.000Z,,,,,,,") + noCells + QStringLiteral(",2.0"));
}

TEST_F(CsvRecordingTest, AFileThatCannotBeWrittenIsReportedAndNothingRuns) {
    startRecording(dir.path());  // a folder
    EXPECT_FALSE(feed().recorder().isRecording());
    EXPECT_FALSE(shown("recordingStatusLabel").isEmpty());
    startRecording(QString());
    EXPECT_FALSE(feed().recorder().isRecording());
    EXPECT_EQ(shown("recordingStatusLabel"), QStringLiteral("No file chosen"));
}

// The recording belongs to the tool, not the window: it goes on with the window closed.
TEST_F(CsvRecordingTest, ClosingTheWindowKeepsRecording) {
    startRecording(path);
    closeTrends();
    ASSERT_TRUE(feed().recorder().isRecording());
    tick();
    EXPECT_EQ(linesOnDisk().size(), 2);
    EXPECT_EQ(shown("recordingDurationLabel"), QStringLiteral("00:00:01"));
}

}  // namespace
}  // namespace bms
