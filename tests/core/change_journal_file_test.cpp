// The change journal's day files on a disk that fills up or fails to sync: a line is written
// whole or not at all, the lines the disk refused wait in memory and are written in order once
// it takes them again, the main window says so meanwhile, and a torn line left by a crash is
// skipped when read and cut off before the next line is written.

#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <limits>
#include <vector>

#include "controls/period_timer.h"
#include "core/change_journal.h"
#include "core/change_journal_file.h"
#include "core/request_tracker.h"
#include "support/main_window_fixture.h"
#include "support/memory_journal_disk.h"

namespace bms {
namespace {

using test::DiskState;
using test::MemoryDisk;

const QDateTime kTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
const QString kFolder = QStringLiteral("/journal");
const QString kPath = QStringLiteral("/journal/changes-2026-12-14.jsonl");

// Three lines; the second's caption is Chinese, so that a cut can fall inside a character.
const QJsonObject kLines[] = {{{"n", 1}}, {{"n", 2}, {"row", "放电终止电压"}}, {{"n", 3}}};
const QByteArray kLine1 = "{\"n\":1}\n";
const QByteArray kAllLines = kLine1 + QByteArray("{\"n\":2,\"row\":\"放电终止电压\"}\n{\"n\":3}\n");

struct FullDiskCase {
    const char* name;
    qint64 free;
    bool syncFails;
    QByteArray written;  // what the file holds after the three appends
};

TEST(ChangeJournalFile, ALineTheDiskDoesNotTakeWholeLeavesNoPartAndWaitsInOrder) {
    const qint64 intoTheChinese = QByteArray("{\"n\":2,\"row\":\"").size() + 1;
    const FullDiskCase cases[] = {
        {"a full disk", 0, false, {}},
        {"room for the first line and part of the second", kLine1.size() + 4, false, kLine1},
        {"room ending inside a Chinese character", kLine1.size() + intoTheChinese, false, kLine1},
        {"a sync the disk does not confirm", std::numeric_limits<qint64>::max(), true, {}},
    };
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        DiskState disk{{}, c.free, c.syncFails};
        ChangeJournalFile file(kFolder, std::make_unique<MemoryDisk>(disk));
        EXPECT_EQ(file.append(kTime, kLines[0]), !c.written.isEmpty());
        EXPECT_FALSE(file.append(kTime, kLines[1]));
        EXPECT_FALSE(file.append(kTime, kLines[2]));
        EXPECT_EQ(disk.files[kPath], c.written);
        EXPECT_EQ(file.waitingLines(), c.written.isEmpty() ? 3 : 2);
        EXPECT_EQ(file.failure(), QStringLiteral("No space left on device"));

        // The disk takes them again: the retry timer writes every waiting line, in order.
        disk.free = std::numeric_limits<qint64>::max();
        disk.syncFails = false;
        emit file.findChild<PeriodTimer*>(QStringLiteral("journalRetryTimer"))->tick();
        EXPECT_EQ(disk.files[kPath], kAllLines);
        EXPECT_EQ(file.waitingLines(), 0);
        EXPECT_TRUE(file.failure().isEmpty());
    }
}

TEST(ChangeJournalFile, ANewLineWritesTheWaitingOnesBeforeIt) {
    DiskState disk{{}, 0, false};
    ChangeJournalFile file(kFolder, std::make_unique<MemoryDisk>(disk));
    file.append(kTime, kLines[0]);
    file.append(kTime, kLines[1]);
    disk.free = std::numeric_limits<qint64>::max();
    EXPECT_TRUE(file.append(kTime, kLines[2]));
    EXPECT_EQ(disk.files[kPath], kAllLines);
}

struct ReadCase {
    const char* name;
    QByteArray text;
    std::vector<int> numbers;  // the "n" of each line read
};

TEST(ChangeJournalFile, ReadingSkipsATornLastLine) {
    const ReadCase cases[] = {
        {"empty", "", {}},
        {"whole lines", "{\"n\":1}\n{\"n\":2}\n", {1, 2}},
        {"a torn last line", "{\"n\":1}\n{\"n\":2,\"row\":\"放", {1}},
        {"only a torn line", "{\"n\":1", {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> numbers;
        for (const QJsonObject& line : journalLines(c.text))
            numbers.push_back(line[QStringLiteral("n")].toInt());
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST(ChangeJournalFile, ATornLineLeftByACrashIsCutOffBeforeTheNextLine) {
    QTemporaryDir root;
    ChangeJournalFile file(root.path());
    const QString path = file.pathFor(kTime.date());
    {
        QFile torn(path);
        ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
        torn.write("{\"n\":1}\n{\"n\":2,\"row\":\"\xE6\x94");
    }
    ASSERT_TRUE(file.append(kTime, kLines[2]));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("{\"n\":1}\n{\"n\":3}\n"));
}

// The main window says a journal the disk does not take in the error notice, for each line more
// that waits, and in its status line until every line is written.
class ChangeJournalDiskTest : public test::MainWindowTest {
protected:
    ChangeJournalDiskTest() {
        control<QRadioButton>("简体中文单选框")->click();
        window.journal().file().setDisk(std::make_unique<MemoryDisk>(disk));
    }
    void save() {
        auto* label = control<QLabel>("放电终止电压显示标签");
        window.requests().startWrite(label, QStringLiteral("3.000"), "09A00182", "050BB8FF",
                                     "FFFFFFFF");
    }
    QString statusLine() { return text("journalStateLabel"); }
    void retry() {
        emit window.journal()
            .file()
            .findChild<PeriodTimer*>(QStringLiteral("journalRetryTimer"))
            ->tick();
    }

    DiskState disk{{}, 0, false};
};

TEST_F(ChangeJournalDiskTest, TheNoticeAndTheStatusLineSayWhatWaitsUntilItIsWritten) {
    EXPECT_EQ(statusLine(), QString());
    save();
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_EQ(window.errors().detail(),
              QStringLiteral("修改记录无法写入磁盘（No space left on device）：1 "
                             "行保存在内存中，磁盘可写时写入"));
    EXPECT_EQ(statusLine(), QStringLiteral("修改记录：1 行未写入磁盘"));

    // A retry that fails again is no new failure; the next line that waits is.
    window.errors().clear();
    retry();
    EXPECT_FALSE(window.errors().isRaised());
    save();
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_EQ(statusLine(), QStringLiteral("修改记录：2 行未写入磁盘"));
    // The window still lists both writes: they are the journal, only not yet on disk.
    EXPECT_EQ(window.journal().entries().size(), 2u);

    disk.free = std::numeric_limits<qint64>::max();
    retry();
    EXPECT_EQ(statusLine(), QString());
    const QString path = window.journal().file().pathFor(QDateTime::currentDateTimeUtc().date());
    EXPECT_EQ(journalLines(disk.files[path]).size(), 2u);
}

}  // namespace
}  // namespace bms
