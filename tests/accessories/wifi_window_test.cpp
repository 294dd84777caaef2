// The WiFi window: text settings written and read one word every 100 ms on a test clock, one
// run at a time and none after the window closed; replies assembled over the words; the
// password kept out of sight; the version and the connection test.

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "accessories/wifi_window.h"
#include "core/change_journal.h"
#include "core/codecs.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

constexpr WindowId Wifi = WindowId::Wifi;
constexpr const char* kName = "WiFi名称值显示标签";
constexpr const char* kPassword = "WiFi密码值显示标签";
constexpr const char* kPort = "服务器端口值显示标签";

// Builds the eight frames of a text setting: the operation, the byte offset 4·k in six hex digits,
// then the word, or zeros where words is short. For "B2" and k = 1, hex8(4) is "00000004", its
// right six digits are "000004", and the frame is "20000000,B2000004,00000000".
QStringList nameFrames(const char* operation, const QStringList& words) {
    QStringList frames;
    for (int k = 0; k < 8; ++k)
        frames.append(QStringLiteral("20000000,") + QLatin1StringView(operation) +
                      hex8(4 * k).right(6) + u',' + words.value(k, QStringLiteral("00000000")));
    return frames;
}

class WifiWindowTest : public test::ModuleWindowTest {
protected:
    WifiWindowTest() { openWifi(); }
    void openWifi() {
        wifi = qobject_cast<WifiWindow*>(open(Wifi));
        // With the manual clock, the pauses move only through pass(), so the 100 ms steps below
        // are exact. It is set again on each open because a reopened window has a new sequence.
        wifi->pauses().useManualClock();
    }
    QString shown(const char* name) { return partText(Wifi, name); }
    void pass(int milliseconds) { wifi->pauses().advance(milliseconds); }
    // Sends what a run sends, letting its pauses pass.
    QStringList runToEnd() {
        // 1000 ms covers eight words 100 ms apart plus the pause after the last, 800 ms in all, so
        // a single run must have ended by then.
        pass(1000);
        EXPECT_FALSE(wifi->pauses().running());
        return takeSent();
    }
    // Feeds the module's replies: word k answers at address first + 4k under the given operation.
    // skip leaves one word out, as a lost reply.
    void replyWords(const char* operation, std::uint32_t first, const QStringList& words,
                    int skip = -1) {
        for (int k = 0; k < words.size(); ++k) {
            if (k == skip) continue;
            const QByteArray word1 =
                (QLatin1StringView(operation) + hex8(first + 4 * k).right(6)).toLatin1();
            receive("20000001", word1.constData(), words[k].toLatin1().constData());
        }
    }

    WifiWindow* wifi = nullptr;
};

TEST_F(WifiWindowTest, ASaveSendsOneWordEvery100Milliseconds) {
    type(Wifi, "WiFi名称编辑框", QStringLiteral("AB"));
    click(Wifi, "保存WiFi名称按钮");
    EXPECT_EQ(shown(kName), WaitText);
    const QStringList all = nameFrames("B2", {"41420000"});
    EXPECT_EQ(takeSent(), QStringList{all[0]});  // the first word at once
    // Nothing goes out at 99 ms; the second word leaves exactly at 100 ms.
    pass(99);
    EXPECT_TRUE(takeSent().isEmpty());
    pass(1);
    EXPECT_EQ(takeSent(), QStringList{all[1]});
    // 600 ms more sends the six remaining words, 2 to 7.
    pass(600);
    EXPECT_EQ(takeSent(), all.mid(2));
    EXPECT_TRUE(wifi->pauses().running());  // the pause after the last word
    pass(100);
    EXPECT_FALSE(wifi->pauses().running());

    // Acknowledging all eight words at their addresses completes the save.
    replyWords("B2", 0, QStringList{"41420000"} + QStringList(7, QStringLiteral("00000000")));
    EXPECT_EQ(shown(kName), QStringLiteral("Done"));
}

// The engineer goes down the rows without waiting for each run: a run clicked while another
// goes on follows it, with the inputs of its own click, and no error.
TEST_F(WifiWindowTest, RunsClickedDuringARunFollowItWithTheirOwnInputs) {
    type(Wifi, "WiFi名称编辑框", QStringLiteral("AB"));
    click(Wifi, "保存WiFi名称按钮");
    const QStringList firstSave = nameFrames("B2", {"41420000"});
    EXPECT_EQ(takeSent(), firstSave.mid(0, 1));
    type(Wifi, "WiFi名称编辑框", QStringLiteral("CD"));  // for the second save only
    click(Wifi, "读取服务器端口按钮");
    click(Wifi, "保存WiFi名称按钮");
    EXPECT_FALSE(takeError());
    // The queued port read already shows waiting when it is clicked.
    EXPECT_EQ(shown(kPort), WaitText);

    // Timeline: the first save's words go out from 0 to 700 ms and its pause ends at 800. The port
    // read's two words go at 800 and 900, and its pause ends at 1000. The second save's words go
    // from 1000 to 1700, and its pause ends at 1800.
    pass(700);
    EXPECT_EQ(takeSent(), firstSave.mid(1));
    pass(200);
    EXPECT_EQ(takeSent(),
              (QStringList{"20000000,32000060,00000000", "20000000,32000064,00000000"}));
    replyWords("32", 0x60, {"31303030", "30000000"});
    EXPECT_EQ(shown(kPort), QStringLiteral("10000"));
    pass(800);
    EXPECT_EQ(takeSent(), nameFrames("B2", {"43440000"}));
    EXPECT_TRUE(wifi->pauses().running());  // the pause after the last word
    pass(100);
    EXPECT_FALSE(wifi->pauses().running());
    EXPECT_FALSE(takeError());

    // Single frames do not wait for a run.
    click(Wifi, "保存WiFi名称按钮");
    click(Wifi, "读取固件版本按钮");
    // The new save's first word goes at once, and the version read is sent right after it rather
    // than after the run.
    EXPECT_EQ(takeSent(),
              (QStringList{nameFrames("B2", {"43440000"})[0], "20000000,31000000,00000000"}));
    EXPECT_FALSE(takeError());
}

TEST_F(WifiWindowTest, ClosingTheWindowEndsItsRun) {
    click(Wifi, "读取WiFi名称按钮");
    click(Wifi, "读取服务器端口按钮");  // queued behind it, and gone with it
    EXPECT_EQ(takeSent().size(), 1);
    // QPointer turns null when the sequence is destroyed, so the check shows that closing deletes
    // the run together with the read queued behind it.
    QPointer<PausedSequence> run = &wifi->pauses();
    closeWindow(Wifi);
    EXPECT_TRUE(run.isNull());
    // Pending events are let run so that any step still waiting could send; none does.
    QCoreApplication::processEvents();
    EXPECT_TRUE(takeSent().isEmpty());

    // Reopened, the window starts runs again.
    openWifi();
    click(Wifi, "读取WiFi名称按钮");
    EXPECT_EQ(runToEnd().size(), 8);
}

TEST_F(WifiWindowTest, AChineseNameSurvivesASaveAndAReadBack) {
    const QString name = QStringLiteral("储能站无线网络-1");
    type(Wifi, "WiFi名称编辑框", name);
    click(Wifi, "保存WiFi名称按钮");
    const QStringList sent = runToEnd();
    ASSERT_EQ(sent.size(), 8);
    QStringList words;
    // Section 2 is the third field, the value word, which the acknowledgement echoes back.
    for (const QString& frame : sent) words.append(frame.section(u',', 2));
    replyWords("B2", 0, words);
    EXPECT_EQ(shown(kName), QStringLiteral("Done"));

    click(Wifi, "读取WiFi名称按钮");
    // A read sends zero words at the same eight addresses.
    EXPECT_EQ(runToEnd(), nameFrames("32", {}));
    replyWords("32", 0, words);
    EXPECT_EQ(shown(kName), name);
}

TEST_F(WifiWindowTest, AStartClearsWhatAnEarlierRunLeftHalfDone) {
    const QStringList words{"41424344", "45460000", "00000000", "00000000",
                            "00000000", "00000000", "00000000", "00000000"};
    click(Wifi, "读取WiFi名称按钮");
    runToEnd();
    // skip = 1 drops the second word, so seven words arrive and the name keeps waiting.
    replyWords("32", 0, words, 1);  // one word lost
    EXPECT_EQ(shown(kName), WaitText);

    // A new read: the old seven words count no more.
    click(Wifi, "读取WiFi名称按钮");
    runToEnd();
    // With the old seven cleared by the new start, words 0 and 1 alone do not complete the read.
    replyWords("32", 0, {words[0], words[1]});
    EXPECT_EQ(shown(kName), WaitText);
    replyWords("32", 0, words);
    EXPECT_EQ(shown(kName), QStringLiteral("ABCDEF"));

    // A save after a half-acknowledged one needs all its own acknowledgements.
    type(Wifi, "WiFi名称编辑框", QStringLiteral("AB"));
    click(Wifi, "保存WiFi名称按钮");
    runToEnd();
    replyWords("B2", 0, words.mid(0, 7));
    click(Wifi, "保存WiFi名称按钮");
    runToEnd();
    // The earlier save got words 0 to 6. This lone acknowledgement at 28 = 4·7 would complete the
    // new save only if those older seven still counted.
    replyWords("B2", 28, {words[7]});
    EXPECT_EQ(shown(kName), WaitText);
}

TEST_F(WifiWindowTest, OnlyTheExactWordsOfASettingCount) {
    click(Wifi, "读取服务器端口按钮");
    EXPECT_EQ(runToEnd(),
              (QStringList{"20000000,32000060,00000000", "20000000,32000064,00000000"}));
    receive("20000001", "32000061", "39000000");  // no word address
    receive("20000001", "02000064", "39000000");  // no four-byte read
    receive("20000001", "32000068", "39000000");  // past the port
    receive("20000001", "32000060", "31303030");
    EXPECT_EQ(shown(kPort), WaitText);
    receive("20000001", "32000064", "30000000");
    EXPECT_EQ(shown(kPort), QStringLiteral("10000"));

    type(Wifi, "服务器端口编辑框", QStringLiteral("8080"));
    click(Wifi, "保存服务器端口按钮");
    EXPECT_EQ(runToEnd(),
              (QStringList{"20000000,B2000060,38303830", "20000000,B2000064,00000000"}));
    receive("20000001", "92000060", "00000000");  // another write size: not this word
    receive("20000001", "B2000064", "00000000");
    EXPECT_EQ(shown(kPort), WaitText);
    receive("20000001", "B2000060", "00000000");
    EXPECT_EQ(shown(kPort), QStringLiteral("Done"));
}

TEST_F(WifiWindowTest, RefusedTextsSendNothing) {
    struct Case {
        const char* editor;
        QString text;
        const char* button;
        const char* label;
    };
    // 31 bytes, and 16 × 2 = 32 bytes, exceed 30; "a" is one byte, below 2; the address is empty;
    // port 32767 and an overflowing port are refused.
    const Case cases[] = {
        {"WiFi名称编辑框", QString(31, u'a'), "保存WiFi名称按钮", kName},
        {"WiFi名称编辑框", QString(16, u'网'), "保存WiFi名称按钮", kName},
        {"WiFi密码编辑框", QStringLiteral("a"), "保存WiFi密码按钮", kPassword},
        {"服务器地址编辑框", QString(), "保存服务器地址按钮", "服务器地址值显示标签"},
        {"服务器端口编辑框", QStringLiteral("32767"), "保存服务器端口按钮", kPort},
        {"服务器端口编辑框", QStringLiteral("4294977296"), "保存服务器端口按钮", kPort},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        type(Wifi, test.editor, test.text);
        click(Wifi, test.button);
        EXPECT_TRUE(takeSent().isEmpty());
        // Each refusal raises the error notice, sets the label to "*" and starts no run.
        EXPECT_TRUE(takeError());
        EXPECT_EQ(shown(test.label), QStringLiteral("*"));
        EXPECT_FALSE(wifi->pauses().running());
    }
}

TEST_F(WifiWindowTest, ThePasswordIsNeitherBuiltInNorShown) {
    auto* password = part<QLineEdit>(Wifi, "WiFi密码编辑框");
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The password box starts empty, while the port box starts with 10000.
    EXPECT_EQ(part<QLineEdit>(Wifi, "服务器端口编辑框")->text(), QStringLiteral("10000"));

    password->setText(QStringLiteral("k7395"));
    click(Wifi, "保存WiFi密码按钮");
    runToEnd();
    // The frame monitor shows the password words masked, on the way out and back.
    const QStringList firstWord = monitor.sent.filter(QStringLiteral("B2000020"));
    ASSERT_EQ(firstWord.size(), 1);
    EXPECT_TRUE(firstWord[0].contains(QStringLiteral("B2000020,********,")));
    // The module acknowledges each word with the word it stored.
    replyWords("B2", 0x20,
               {"6B373339", "35000000", "00000000", "00000000", "00000000", "00000000", "00000000",
                "00000000"});
    EXPECT_EQ(shown(kPassword), QStringLiteral("Done"));
    const QStringList acknowledged = monitor.received.filter(QStringLiteral("B2000020"));
    ASSERT_EQ(acknowledged.size(), 1);
    EXPECT_TRUE(acknowledged[0].contains(QStringLiteral("B2000020,********,")));
    EXPECT_TRUE(monitor.received.filter(QStringLiteral("6B373339")).isEmpty());
    click(Wifi, "读取WiFi密码按钮");
    runToEnd();
    replyWords("32", 0x20,
               {"6B373339", "35000000", "00000000", "00000000", "00000000", "00000000", "00000000",
                "00000000"});
    // The password read back is shown as stars, never as its text.
    EXPECT_EQ(shown(kPassword), QStringLiteral("*****"));
    const QStringList readBack = monitor.received.filter(QStringLiteral("32000020"));
    ASSERT_EQ(readBack.size(), 1);
    EXPECT_TRUE(readBack[0].contains(QStringLiteral("32000020,********,")));
}

TEST_F(WifiWindowTest, ThePasswordIsRecordedMaskedInTheChangeJournal) {
    part<QLineEdit>(Wifi, "WiFi密码编辑框")->setText(QStringLiteral("k7395"));
    click(Wifi, "保存WiFi密码按钮");
    runToEnd();
    replyWords("B2", 0x20,
               {"6B373339", "35000000", "00000000", "00000000", "00000000", "00000000", "00000000",
                "00000000"});
    // The last entry belongs to the completed save. Its frame is the last word, at 0x20 + 4·7 =
    // 0x3C, with the value masked.
    const JournalEntry& entry = window.journal().entries().back();
    EXPECT_EQ(entry.control, QString::fromUtf8(kPassword));
    EXPECT_EQ(entry.valueSent, QStringLiteral("*****"));
    EXPECT_EQ(entry.frame, QStringLiteral("20000000 B200003C ********"));
    EXPECT_EQ(entry.outcome, RequestOutcome::Done);
    // The journal file for the current UTC date must hold the label name, but neither the password
    // nor its hex form.
    QFile file(window.journal().file().pathFor(QDateTime::currentDateTimeUtc().date()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("WiFi密码值显示标签"));
    EXPECT_FALSE(written.contains("k7395"));
    EXPECT_FALSE(written.contains("6B373339"));
}

TEST_F(WifiWindowTest, VersionAndConnectionTestAreSingleRegisters) {
    click(Wifi, "读取固件版本按钮");
    click(Wifi, "发送联网测试命令按钮");
    EXPECT_EQ(takeSent(),
              (QStringList{"20000000,31000000,00000000", "20000000,80000000,01000000"}));
    EXPECT_EQ(shown("联网测试命令反馈标签"), WaitText);
    // A reply at register 0 does not acknowledge the connection test at 80000000.
    receive("20000001", "00000000", "00000000");  // no acknowledgement
    EXPECT_EQ(shown("联网测试命令反馈标签"), WaitText);
    receive("20000001", "80000000", "01000000");
    EXPECT_EQ(shown("联网测试命令反馈标签"), QStringLiteral("Done"));
    // The version reply shows the whole word, 0x12C = 300.
    receive("20000001", "31000000", "0000012C");
    EXPECT_EQ(shown("固件版本值显示标签"), QStringLiteral("300"));
}

TEST_F(WifiWindowTest, CaptionsFollowTheLanguage) {
    closeWindow(Wifi);
    control<QRadioButton>("英文单选框")->click();
    openWifi();
    EXPECT_EQ(wifi->windowTitle(), QStringLiteral("WiFi settings"));
    EXPECT_EQ(shown("PCS安装数量标题标签"), QStringLiteral("WiFi name"));
    // Switching back while the window is open retitles it in place.
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(wifi->windowTitle(), QStringLiteral("WIFI设置窗口"));
    EXPECT_EQ(shown("PCS安装数量标题标签"), QStringLiteral("WiFi名称"));
}

}  // namespace
}  // namespace bms
