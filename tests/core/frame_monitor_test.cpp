// The frame monitor window inside a real main window: its logs, buttons, the raw CAN frame
// sender, the register composer and the answer decoder.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

#include "controls/window_registry.h"
#include "core/log_box.h"
#include "core/session.h"
#include "support/main_window_fixture.h"

namespace bms::test {
namespace {

class FrameMonitorTest : public MainWindowTest {
protected:
    // Every test starts with the monitor already open, because the constructor opens it. Each
    // control is then found through its registered name.
    FrameMonitorTest() { open(); }

    void open() { window.windows().open(WindowId::FrameMonitor); }
    QWidget* monitorWindow() { return window.windows().find(WindowId::FrameMonitor); }

    template <class T>
    T* part(const char* name) {
        // This looks the control up in the frame monitor's own registry. Main-window controls such
        // as the language buttons are reached with the base fixture's control() instead.
        return window.windows().controls(WindowId::FrameMonitor)->get<T>(name);
    }
    void click(const char* button) { part<QAbstractButton>(button)->click(); }
    void type(const char* edit, const char* text) {
        part<QLineEdit>(edit)->setText(QString::fromUtf8(text));
    }
    // What the box shows once the lines collected so far are shown.
    QStringList lines(const char* box) {
        auto* edit = part<LogBox>(box);
        // Collected lines reach the document only when the box refreshes. Without this flush, the
        // text would lag behind the calls just made.
        edit->showPendingLines();
        // An empty document would split into one empty string. Returning an empty list lets tests
        // count zero lines and compare against an empty list.
        if (edit->document()->isEmpty()) return {};
        return edit->toPlainText().split(u'\n');
    }
    // Captions are taken from a label or a button, so one caption table can mix both kinds of
    // control.
    QString partText(const char* name) {
        QWidget* widget = window.windows().controls(WindowId::FrameMonitor)->widget(name);
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        return qobject_cast<QAbstractButton*>(widget)->text();
    }
    // A frame is sent only on a connected link. On a closed connection the gateway raises an error
    // and sends nothing, as the gateway tests show.
    void connectSerial() {
        useSerialLink();
        markConnected();
    }
    // This builds the exact kind-6 line the serial link should receive, using the gateway's
    // current BMC number in hex, e.g. "T,075BCD15,6,09A21060,91001000,00AB0000,\r\n".
    QByteArray canLine(const char* id, const char* word1, const char* word2) {
        return "T," + window.gateway().bmcHex() + ",6," + id + "," + word1 + "," + word2 + ",\r\n";
    }
    void log(int count) {
        for (int i = 0; i < count; ++i)
            window.frameLog().logReceived(QStringLiteral("line %1").arg(i));
    }
};

constexpr const char* kRx = "接收数据编辑框";
constexpr const char* kTx = "发送数据编辑框";
constexpr const char* kComposerLog = "代码编辑框1";

// Every received line shows as "0: " plus its text with the CR and LF removed, whatever its line
// end. Only sent lines carry a running number.
TEST_F(FrameMonitorTest, ReceivedAndSentLinesAreNumberedWithoutTheirLineEnds) {
    dispatch("T,075BCD15,7,09A10001,43480000,43F00000,\r\n");
    dispatch("T,075BCD15,7,09A10002,43960000,43B40000,\r");  // TCP line that kept its CR
    window.frameLog().logReceived(QStringLiteral("BMS not connected!\r\n"));
    EXPECT_EQ(lines(kRx), (QStringList{"0: T,075BCD15,7,09A10001,43480000,43F00000,",
                                       "0: T,075BCD15,7,09A10002,43960000,43B40000,",
                                       "0: BMS not connected!"}));

    // A sent line carries the count of earlier sends, which the status refresh raises.
    connectSerial();
    // The first send after connecting is numbered 0. The status refresh between the two sends
    // makes the second one 1.
    window.gateway().sendCanFrame("09A00012", "FFFFFFFF", "FFFFFFFF");
    window.session().statusRefreshTick();
    window.gateway().sendCanFrame("09A00020", "FFFFFFFF", "FFFFFFFF");
    EXPECT_EQ(lines(kTx), (QStringList{"0: T,075BCD15,6,09A00012,FFFFFFFF,FFFFFFFF,",
                                       "1: T,075BCD15,6,09A00020,FFFFFFFF,FFFFFFFF,"}));
}

TEST_F(FrameMonitorTest, BoxesKeepTheLatestSeventyLines) {
    log(70);
    ASSERT_EQ(lines(kRx).size(), 70);
    EXPECT_EQ(lines(kRx).first(), QStringLiteral("0: line 0"));

    window.frameLog().logReceived(QStringLiteral("line 70"));
    const QStringList shown = lines(kRx);
    ASSERT_EQ(shown.size(), 70);
    EXPECT_EQ(shown.first(), QStringLiteral("0: line 1"));
    EXPECT_EQ(shown.last(), QStringLiteral("0: line 70"));

    log(500);
    EXPECT_EQ(lines(kRx).size(), 70);
    EXPECT_EQ(lines(kRx).last(), QStringLiteral("0: line 499"));
}

// Nothing calls showPendingLines here, so the box's own refresh, every LogBox::kRefreshMs, must
// bring the line in. The wait allows twenty such periods.
TEST_F(FrameMonitorTest, CollectedLinesShowWithoutFurtherTraffic) {
    window.frameLog().logReceived(QStringLiteral("alone"));
    const LogBox* box = part<LogBox>(kRx);
    // Waiting lets other messages of the tool arrive too.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return box->toPlainText().split(u'\n').contains(QStringLiteral("0: alone")); },
        20 * LogBox::kRefreshMs));
}

// Pausing swaps the button caption and keeps both boxes empty. After continuing, only what arrives
// later is shown, so "hidden" never appears.
TEST_F(FrameMonitorTest, PauseStopsBothLogsUntilContinued) {
    connectSerial();
    click("通信协议暂停显示按钮");
    EXPECT_EQ(partText("通信协议暂停显示按钮"), QStringLiteral("Continue display"));
    window.frameLog().logReceived(QStringLiteral("hidden"));
    window.gateway().sendCanFrame("09A00012", "FFFFFFFF", "FFFFFFFF");
    EXPECT_TRUE(lines(kRx).isEmpty());
    EXPECT_TRUE(lines(kTx).isEmpty());

    click("通信协议暂停显示按钮");
    EXPECT_EQ(partText("通信协议暂停显示按钮"), QStringLiteral("Pause display"));
    window.frameLog().logReceived(QStringLiteral("shown"));
    window.gateway().sendCanFrame("09A00012", "FFFFFFFF", "FFFFFFFF");
    EXPECT_EQ(lines(kRx), QStringList{"0: shown"});
    EXPECT_EQ(lines(kTx).size(), 1);
}

// A read-all sends several lines between two refreshes of the sent count; each still has
// its own number, and zeroing the sent count starts the numbers again.
TEST_F(FrameMonitorTest, SentLinesHaveTheirOwnNumbersBetweenRefreshes) {
    connectSerial();
    for (const char* id : {"09A00012", "09A00014", "09A00016"})
        window.gateway().sendCanFrame(id, "FFFFFFFF", "FFFFFFFF");
    window.session().statusRefreshTick();
    // Three sends were numbered 0 to 2, yet after one refresh the label reads 1. The next send
    // below is still numbered 3.
    EXPECT_EQ(control<QLabel>("发送计数标签")->text(), QStringLiteral("1"));
    window.gateway().sendCanFrame("09A00018", "FFFFFFFF", "FFFFFFFF");
    // Zeroing the sent count makes the following send start again at number 0.
    control<QAbstractButton>("清零发送计数按钮")->click();
    window.gateway().sendCanFrame("09A0001A", "FFFFFFFF", "FFFFFFFF");
    QStringList numbers;
    // Keeps the text before the first colon, which is the line's number.
    for (const QString& line : lines(kTx)) numbers << line.section(u':', 0, 0);
    EXPECT_EQ(numbers, (QStringList{"0", "1", "2", "3", "0"}));
}

// Paused, neither box changes, and the label beside the button counts what went on meanwhile.
TEST_F(FrameMonitorTest, PauseFreezesBothBoxesWhileCountingGoesOn) {
    // English is chosen first so the paused-count label can be compared with its English text.
    control<QRadioButton>("英文单选框")->click();
    connectSerial();
    window.gateway().sendCanFrame("09A00012", "FFFFFFFF", "FFFFFFFF");
    const QStringList receivedBefore = lines(kRx);
    const QStringList sentBefore = lines(kTx);
    auto* count = part<QLabel>("pausedCountLabel");
    // The count label stays hidden until the display is paused.
    EXPECT_TRUE(count->isHidden());

    click("通信协议暂停显示按钮");
    EXPECT_FALSE(count->isHidden());
    EXPECT_EQ(count->text(), QStringLiteral("While paused: 0 lines received, 0 lines sent"));
    window.gateway().sendCanFrame("09A00014", "FFFFFFFF", "FFFFFFFF");
    window.frameLog().logReceived(QStringLiteral("meanwhile"));
    EXPECT_EQ(lines(kRx), receivedBefore);
    EXPECT_EQ(lines(kTx), sentBefore);
    // The count label changes on its own schedule, so the test waits up to two seconds for it to
    // report one sent line.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return count->text() == QStringLiteral("While paused: 0 lines received, 1 line sent");
        },
        2000))
        << qPrintable(count->text());
    // Switching language while paused translates both the button caption and the count text.
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(partText("通信协议暂停显示按钮"), QStringLiteral("继续显示"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return count->text() == QStringLiteral("暂停期间：收到 0 行，发出 1 行"); }, 2000))
        << qPrintable(count->text());

    click("通信协议暂停显示按钮");
    EXPECT_EQ(partText("通信协议暂停显示按钮"), QStringLiteral("暂停显示"));
    EXPECT_TRUE(count->isHidden());
    window.gateway().sendCanFrame("09A00016", "FFFFFFFF", "FFFFFFFF");
    // Numbering went on during the pause. The two earlier sends, 09A00012 and 09A00014, make this
    // one "2:", so only its number and frame are compared.
    const QString last = lines(kTx).last();
    EXPECT_TRUE(last.startsWith(u"2: T,") && last.endsWith(u",6,09A00016,FFFFFFFF,FFFFFFFF,"))
        << qPrintable(last);
}

// The filter keeps the CAN frames whose identifier holds the typed text, in either case, and
// the tool's own messages; other gateway lines are left out while it is set.
TEST_F(FrameMonitorTest, FilterKeepsTheFramesOfTheIdentifierTyped) {
    // Each case holds the filter text and what each box should then show. Gateway lines are
    // reduced to kind and identifier, other lines kept whole.
    struct Case {
        const char* filter;
        QStringList received;
        QStringList sent;
    };
    // Spaces around the filter are ignored and "09a1" matches upper-case identifiers. The
    // identifier-less "5," line shows only while the filter is empty.
    const Case cases[] = {
        {"", {"7,09A10001", "7,09A10002", "7,09A21070", "message"}, {"6,09A00012", "5,"}},
        {"09A10001", {"7,09A10001", "message"}, {}},
        {" 10001 ", {"7,09A10001", "message"}, {}},
        {"09a1", {"7,09A10001", "7,09A10002", "message"}, {}},
        {"0012", {"message"}, {"6,09A00012"}},
        {"075BCD15", {"message"}, {}},  // the BMC number is no identifier
    };
    connectSerial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        type("frameFilterEdit", c.filter);
        // Emptying both boxes at the start of each case keeps one case's lines out of the next.
        click("清除接收和发送显示区按钮");
        dispatch("T,075BCD15,7,09A10001,43480000,43F00000,\r\n");
        dispatch("T,075BCD15,7,09A10002,43960000,43B40000,\r\n");
        dispatch("T,075BCD15,7,09A21070,91001000,00AB0000,\r\n");
        window.frameLog().logReceived(QStringLiteral("message"));
        window.gateway().sendCanFrame("09A00012", "FFFFFFFF", "FFFFFFFF");
        // A gateway line with no identifier, which only the empty filter lets through.
        window.gateway().sendLine("T,075BCD15,5,\r\n");
        // Strips the "N: " number, then keeps fields 2 and 3 of a gateway line. For example
        // "T,075BCD15,7,09A10001,..." becomes "7,09A10001", and "T,075BCD15,5," becomes "5,".
        const auto shown = [&](const char* box) {
            QStringList found;
            for (const QString& line : lines(box)) {
                const QString text = line.section(QStringLiteral(": "), 1);
                found << (text.startsWith(u"T,") ? text.section(u',', 2, 3) : text);
            }
            return found;
        };
        EXPECT_EQ(shown(kRx), c.received);
        EXPECT_EQ(shown(kTx), c.sent);
    }
}

// Scrolled back, the engineer's view holds still while lines arrive; back at the end, the
// lines that came meanwhile show.
TEST_F(FrameMonitorTest, AScrolledBackViewDoesNotDrift) {
    // The window must be shown and exposed so the scroll bar gets a real range.
    monitorWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(monitorWindow()));
    auto* box = part<LogBox>(kRx);
    // Filling the box to its cap makes it scrollable. A box that has not been scrolled follows the
    // end, as the next check shows.
    log(LogBox::kLines);
    box->showPendingLines();
    QScrollBar* bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Scrolls back to position 10 and records the top visible line and the whole text before new
    // lines arrive.
    bar->setValue(10);
    const QString topLine = box->cursorForPosition({0, 0}).block().text();
    const QString before = box->toPlainText();
    for (int i = 0; i < 5; ++i) window.frameLog().logReceived(QStringLiteral("late %1").arg(i));
    box->showPendingLines();
    // While scrolled back, the flush changes neither the text, the scroll value nor the top line.
    // The five late lines wait.
    EXPECT_EQ(box->toPlainText(), before);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(box->cursorForPosition({0, 0}).block().text(), topLine);

    // Scrolling to the end shows the waiting lines without another flush. The box stays at kLines
    // lines, ending with "late 4".
    bar->setValue(bar->maximum());
    const QStringList shown = box->toPlainText().split(u'\n');
    EXPECT_EQ(shown.size(), LogBox::kLines);
    EXPECT_EQ(shown.last(), QStringLiteral("0: late 4"));
}

TEST_F(FrameMonitorTest, ClearButtonsEmptyTheirBoxes) {
    struct Case {
        const char* button;
        bool receivedEmptied;
        bool sentEmptied;
    };
    // Each case names a clear button and which of the two boxes it must empty.
    const Case cases[] = {
        {"清除接收显示区按钮", true, false},
        {"清除发送显示区按钮", false, true},
        {"清除接收和发送显示区按钮", true, true},
    };
    connectSerial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        log(3);
        window.gateway().sendCanFrame("09A00012", "FFFFFFFF", "FFFFFFFF");
        click(c.button);  // lines not yet shown go too
        EXPECT_EQ(lines(kRx).size(), c.receivedEmptied ? 0 : 3);
        EXPECT_EQ(lines(kTx).size(), c.sentEmptied ? 0 : 1);
        // Emptying both boxes after each case means the next case starts with no lines.
        click("清除接收和发送显示区按钮");
    }
}

// Both password frames go out on the link in clear hex but are shown masked. No monitor box may
// contain that hex.
TEST_F(FrameMonitorTest, PasswordsNeverShow) {
    // The relay's login request is answered with the password (hex of "abc" is 616263).
    useNetworkLink(0);
    control<QLineEdit>("远程密码编辑框")->setText(QStringLiteral("abc"));
    dispatch("T,075BCD15,B,\r\n");
    // A password change sends the new password ("n3w" is 6E3377).
    markConnected();
    control<QLineEdit>("新密码编辑框")->setText(QStringLiteral("n3w"));
    control<QLineEdit>("重复输入密码编辑框")->setText(QStringLiteral("n3w"));
    control<QAbstractButton>("修改密码按钮")->click();
    // Checks that both passwords really were sent, so the checks below test masking rather than a
    // missing send.
    ASSERT_EQ(link.tcp.size(), 2);
    ASSERT_TRUE(link.tcp[0].contains("616263"));
    ASSERT_TRUE(link.tcp[1].contains("6E3377"));

    // The sent box shows the login answer (kind C) and the password change (kind E), with every
    // data word replaced by eight asterisks.
    EXPECT_EQ(lines(kTx), (QStringList{"0: T,075BCD15,C,********,********,********,",
                                       "1: T,075BCD15,E,********,********,********,"}));
    // The composer log is checked as well as the two traffic boxes.
    for (const char* box : {kRx, kTx, kComposerLog}) {
        const QString shown = part<QPlainTextEdit>(box)->toPlainText();
        EXPECT_FALSE(shown.contains(QStringLiteral("616263"))) << box;
        EXPECT_FALSE(shown.contains(QStringLiteral("6E3377"))) << box;
    }
}

TEST_F(FrameMonitorTest, RawCanFrameIsSentOnlyWhenEveryWordIsEightHexDigits) {
    struct Case {
        const char* id;
        const char* word1;
        const char* word2;
        const char* detail;  // nullptr: sent; else the error notice's line for the first refused
    };
    constexpr const char* kId = "CANID：可输入：8 位十六进制数字，00000000 至 1FFFFFFF（含两端）";
    // Lower-case digits are accepted. 1FFFFFFF is the highest identifier accepted, one below the
    // refused 20000000. An empty second word is refused just like a wrong length.
    const Case cases[] = {
        {"09a21060", "0000000a", "ffffffff", nullptr},
        {"1FFFFFFF", "00000000", "00000000", nullptr},
        {"9A21060", "00000000", "00000000", kId},   // 7 digits
        {"09A2106G", "00000000", "00000000", kId},  // no hex
        {"20000000", "00000000", "00000000", kId},  // beyond 29 bits
        {"09A21060", "000000000", "00000000", "前4字节：可输入：8 位十六进制数字"},  // 9 digits
        {"09A21060", "00000000", "", "后4字节：可输入：8 位十六进制数字"},
    };
    connectSerial();
    control<QRadioButton>("简体中文单选框")->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + std::string(" ") + c.word1 + " " + c.word2);
        // The link record and the error state are cleared so each case is judged on its own.
        link.serial.clear();
        window.errors().clear();
        type("CANID编辑框", c.id);
        type("前4字节编辑框", c.word1);
        type("后4字节编辑框", c.word2);
        click("CAN调试数据发送按钮");
        EXPECT_EQ(window.errors().isRaised(), c.detail != nullptr);
        if (!c.detail) {
            // Accepted input goes out upper-cased, e.g. "09a21060" is sent as "09A21060".
            EXPECT_EQ(link.serial, QList<QByteArray>{canLine(QByteArray(c.id).toUpper(),
                                                             QByteArray(c.word1).toUpper(),
                                                             QByteArray(c.word2).toUpper())});
        } else {
            EXPECT_TRUE(link.serial.isEmpty());
            EXPECT_EQ(window.errors().detail(), QString::fromUtf8(c.detail));
        }
    }
}

// Each raw-frame box's tool tip states the accepted input in the chosen language.
TEST_F(FrameMonitorTest, RawFrameBoxesSayWhatTheSendAccepts) {
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(
        part<QLineEdit>("CANID编辑框")->toolTip(),
        QStringLiteral("Accepts: 8 hexadecimal digits, from 00000000 to 1FFFFFFF (both included)"));
    EXPECT_EQ(part<QLineEdit>("后4字节编辑框")->toolTip(),
              QStringLiteral("Accepts: 8 hexadecimal digits"));
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(part<QLineEdit>("前4字节编辑框")->toolTip(),
              QStringLiteral("可输入：8 位十六进制数字"));
}

TEST_F(FrameMonitorTest, ComposerSendsTheFrameAndLogsIt) {
    control<QRadioButton>("简体中文单选框")->click();
    connectSerial();
    // The seven-digit "9a21060" is sent as "09A21060". Decoding this same frame later reads it as
    // a write of 2 bytes to register 1 at address 0x1000 with value 0x00AB0000.
    type("自有标准协议发送CANID编辑框", "9a21060");
    part<QComboBox>("读写选择组合框")->setCurrentIndex(1);
    part<QComboBox>("读写长度组合框")->setCurrentIndex(1);
    part<QComboBox>("寄存器组号组合框")->setCurrentIndex(1);
    type("起始地址编辑框", "1000");
    type("写入数据值编辑框", "AB");
    click("报文组合并发送_按钮");
    EXPECT_EQ(link.serial, QList<QByteArray>{canLine("09A21060", "91001000", "00AB0000")});
    // Both answer labels fall back to "Wait" until an answer on the answer identifier arrives.
    EXPECT_EQ(partText("自有协议解析显示标签_1"), QStringLiteral("Wait"));
    EXPECT_EQ(partText("自有协议解析显示标签_2"), QStringLiteral("Wait"));
    // Without an answer identifier nothing could be explained: the log says so.
    EXPECT_EQ(lines(kComposerLog), (QStringList{"发送报文：09A21060,91001000,00AB0000,",
                                                "请正确输入接收的CANID，否则无法显示收到的报文,"}));

    // A refused frame replaces the log and sends nothing.
    link.serial.clear();
    type("自有标准协议接收的CANID编辑框", "09A21070");
    part<QRadioButton>("十进制起始地址单选框")->setChecked(true);
    // 16777216 is 2^24, one more than the six hex digits of the address field can hold (FFFFFF is
    // 16777215).
    type("起始地址编辑框", "16777216");
    click("报文组合并发送_按钮");
    EXPECT_TRUE(link.serial.isEmpty());
    EXPECT_EQ(lines(kComposerLog), QStringList{"起始地址超出范围,输入信息有误,"});

    // After switching language, the next send shows the same refusal in English.
    control<QRadioButton>("英文单选框")->click();
    click("报文组合并发送_按钮");
    EXPECT_EQ(lines(kComposerLog), QStringList{"Start address out of range,The input is wrong,"});
}

// A read ignores the value box and sends 00000000 as the second word. The first word 37ABCDEF
// carries the index-7 register group and address ABCDEF; a leading 3 decodes below as a 4-byte
// read.
TEST_F(FrameMonitorTest, ReadSendsAnEmptyValueWhateverTheValueBoxHolds) {
    connectSerial();
    type("自有标准协议发送CANID编辑框", "09A21060");
    part<QComboBox>("读写长度组合框")->setCurrentIndex(3);
    part<QComboBox>("寄存器组号组合框")->setCurrentIndex(7);
    type("起始地址编辑框", "ABCDEF");
    type("写入数据值编辑框", "not a value");
    click("报文组合并发送_按钮");
    EXPECT_EQ(link.serial, QList<QByteArray>{canLine("09A21060", "37ABCDEF", "00000000")});
}

// Eight register groups are offered. Only length index 3 enables the float choice, and any shorter
// length moves a float choice back to hex.
TEST_F(FrameMonitorTest, FloatIsOnlyOfferedForFourBytes) {
    auto* length = part<QComboBox>("读写长度组合框");
    auto* floatType = part<QRadioButton>("浮点型写入值单选框");
    auto* hexType = part<QRadioButton>("十六进制写入值单选框");
    EXPECT_EQ(part<QComboBox>("寄存器组号组合框")->count(), 8);

    length->setCurrentIndex(3);
    ASSERT_TRUE(floatType->isEnabled());
    floatType->setChecked(true);
    for (int index = 2; index >= 0; --index) {
        SCOPED_TRACE(index);
        length->setCurrentIndex(index);
        EXPECT_FALSE(floatType->isEnabled());
        EXPECT_TRUE(hexType->isChecked());
    }
    // A signed choice survives a change of length.
    part<QRadioButton>("有符号整数写入值单选框")->setChecked(true);
    length->setCurrentIndex(1);
    EXPECT_TRUE(part<QRadioButton>("有符号整数写入值单选框")->isChecked());
    length->setCurrentIndex(3);
    EXPECT_TRUE(floatType->isEnabled());
}

TEST_F(FrameMonitorTest, AnswersOnTheAnswerIdentifierAreExplained) {
    control<QRadioButton>("简体中文单选框")->click();
    // The answer identifier is typed lower-case and short, yet frames on 09A21070 still match it.
    type("自有标准协议接收的CANID编辑框", "9a21070");
    dispatch("T,075BCD15,7,09A21070,91001000,00AB0000,\r\n");
    // Word 91001000 decodes as a 2-byte write to register 1 at 0x1000, which is 4096. The second
    // label reads word 00AB0000 as a float.
    EXPECT_EQ(partText("自有协议解析显示标签_1"),
              QStringLiteral("写操作，2字节，1号寄存器，10进制起始地址4096，16进制起始地址0x1000，"
                             "16进制数据值0x00AB0000，"));
    EXPECT_EQ(partText("自有协议解析显示标签_2"), QStringLiteral("4字节浮点值1.57039e-38，"));
    EXPECT_EQ(lines(kComposerLog), QStringList{"收到报文：09A21070,91001000,00AB0000,"});

    // Other identifiers change nothing; nor does identifier 0 while the box names none.
    dispatch("T,075BCD15,7,09A21071,32000000,3FC00000,\r\n");
    type("自有标准协议接收的CANID编辑框", "");
    dispatch("T,075BCD15,7,00000000,32000000,3FC00000,\r\n");
    // The composer log still holds only its first line, and the labels keep their earlier text.
    EXPECT_EQ(lines(kComposerLog).size(), 1);
    EXPECT_EQ(partText("自有协议解析显示标签_2"), QStringLiteral("4字节浮点值1.57039e-38，"));

    // In English the answer is explained in English.
    control<QRadioButton>("英文单选框")->click();
    type("自有标准协议接收的CANID编辑框", "9a21070");
    // As an IEEE-754 single, 3FC00000 is 1.5. Word 32000000 decodes as a 4-byte read of group 2 at
    // address 0.
    dispatch("T,075BCD15,7,09A21070,32000000,3FC00000,\r\n");
    EXPECT_EQ(partText("自有协议解析显示标签_1"),
              QStringLiteral("Read, 4 bytes, register group 2, start address 0 (0x0), value "
                             "0x3FC00000, "));
    EXPECT_EQ(partText("自有协议解析显示标签_2"), QStringLiteral("as a 4-byte float 1.5, "));
    EXPECT_EQ(lines(kComposerLog).last(), QStringLiteral("Received: 09A21070,32000000,3FC00000,"));

    // Closed, the window neither logs nor decodes.
    monitorWindow()->close();
    // The registry entry disappears only after events are processed, hence the wait. The frame log
    // goes inactive together with the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.windows().exists(WindowId::FrameMonitor); }));
    EXPECT_FALSE(window.frameLog().isActive());
    // This dispatch has no expectation of its own; it runs with the window gone.
    dispatch("T,075BCD15,7,09A21070,91001000,00AB0000,\r\n");
}

TEST_F(FrameMonitorTest, TallestButtonFillsTheScreenHeight) {
    QWidget* monitor = monitorWindow();
    // Starting from the shortest height means the growth caused by the button is known exactly.
    const int shortest = monitor->minimumSizeHint().height();
    monitor->resize(monitor->width(), shortest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->height() == shortest; }));
    const int receivedBefore = part<QPlainTextEdit>(kRx)->height();

    click("窗口最高按钮");
    const QRect area = monitor->screen()->availableGeometry();
    // The target height, the available screen height minus 100, must differ from the start, or the
    // check below would prove nothing.
    ASSERT_GT(area.height() - 100, shortest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->height() == area.height() - 100; }));
    EXPECT_EQ(monitor->y(), area.top());
    // The tab control takes all but the button bar, the received-lines box all it gains.
    EXPECT_EQ(part<QTabWidget>("选择夹1")->height(), monitor->height() - 60);
    EXPECT_EQ(part<QPlainTextEdit>(kRx)->height(), receivedBefore + monitor->height() - shortest);
}

TEST_F(FrameMonitorTest, CaptionsFollowTheLanguage) {
    // Each row holds a control name and its expected caption in Chinese and in English.
    struct Row {
        const char* control;
        const char* chinese;
        const char* english;
    };
    const Row rows[] = {
        {"前4字节标题标签", "前4字节", "byte 1~4"},
        {"后4字节标题标签", "后4字节", "byte 5~8"},
        {"CAN调试数据发送按钮", "发送", "Send"},
        {"通信协议暂停显示按钮", "暂停显示", "Pause display"},
        {"清除接收显示区按钮", "清除>", "Clear>"},
        {"清除接收和发送显示区按钮", "< 清除 >", "< Clear >"},
        {"清除发送显示区按钮", "清除>", "Clear>"},
        {"frameFilterLabel", "按CAN ID筛选", "Filter by CAN ID"},
    };
    // The two "Clear>" buttons say in their tool tips which box each empties.
    const Row tips[] = {
        {"清除接收显示区按钮", "清除接收显示区（RX）", "Clears the received lines (RX)"},
        {"清除发送显示区按钮", "清除发送显示区（TX）", "Clears the sent lines (TX)"},
    };
    const auto expectCaptions = [&](bool english) {
        for (const Row& row : rows)
            EXPECT_EQ(partText(row.control), QString::fromUtf8(english ? row.english : row.chinese))
                << row.control;
        for (const Row& tip : tips)
            EXPECT_EQ(part<QWidget>(tip.control)->toolTip(),
                      QString::fromUtf8(english ? tip.english : tip.chinese))
                << tip.control;
        EXPECT_EQ(part<QGroupBox>("CAN数据调试分组框")->title(),
                  english ? QStringLiteral("CAN data send") : QStringLiteral("CAN数据发送"));
        EXPECT_EQ(part<QTabWidget>("选择夹1")->tabText(0),
                  english ? QStringLiteral("Debug message") : QStringLiteral("调试信息"));
    };
    control<QRadioButton>("英文单选框")->click();
    expectCaptions(true);
    // Switching to English also logs a notice line into the received box.
    EXPECT_EQ(lines(kRx), QStringList{"0: English translation is for reference only"});

    // Opened after the switch, the window comes up in English.
    delete monitorWindow();
    open();
    expectCaptions(true);

    control<QRadioButton>("简体中文单选框")->click();
    expectCaptions(false);
}

}  // namespace
}  // namespace bms::test
