// The frame monitor watching a real connection to the simulated BMC, and a register written
// and read back through its composer.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "controls/window_registry.h"
#include "core/log_box.h"
#include "e2e/e2e_fixture.h"

namespace bms::test {
namespace {

class FrameMonitorEndToEndTest : public EndToEndTest {
protected:
    template <class T>
    T* part(const char* name) {
        return window.windows().controls(WindowId::FrameMonitor)->get<T>(name);
    }
    // The box as shown: the lines arrive there by themselves while the test waits.
    QStringList lines(const char* box) {
        return part<QPlainTextEdit>(box)->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    }
    QString answerText() { return part<QLabel>("自有协议解析显示标签_1")->text(); }
    void compose(int operation) {
        part<QComboBox>("读写选择组合框")->setCurrentIndex(operation);
        part<QAbstractButton>("报文组合并发送_按钮")->click();
    }
};

// "N: line" split into its number and line.
std::pair<int, QString> numbered(const QString& shown) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d+): (.*)$"));
    const QRegularExpressionMatch match = pattern.match(shown);
    if (!match.hasMatch()) return {-1, shown};
    return {match.captured(1).toInt(), match.captured(2)};
}

TEST_F(FrameMonitorEndToEndTest, ShowsTheTrafficAndExplainsRegisterAnswers) {
    startSimulator({});
    window.windows().open(WindowId::FrameMonitor);
    useNetwork(1, simulator->serverPort());
    pressConnect();
    const auto receivedLines = [&] {
        QList<std::pair<int, QString>> gatewayLines;  // without the tool's own messages
        for (const QString& shown : lines("接收数据编辑框")) {
            const auto entry = numbered(shown);
            if (entry.second.startsWith(QStringLiteral("T,"))) gatewayLines.append(entry);
        }
        return gatewayLines;
    };
    ASSERT_TRUE(waitFor([&] { return receivedLines().size() >= 7; }));

    // Received lines count up from 1, each carrying its own number.
    const auto received = receivedLines();
    for (int i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(received[i].second.toStdString());
        EXPECT_EQ(received[i].first, i + 1);
        EXPECT_TRUE(received[i].second.startsWith(QStringLiteral("T,075BCD15,7,09A1")));
    }
    // The first line sent is number 0; the status refresh counts it afterwards.
    const QStringList sent = lines("发送数据编辑框");
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(numbered(sent[0]).first, 0);
    EXPECT_TRUE(numbered(sent[0]).second.startsWith(QStringLiteral("T,075BCD15,")));

    // A register of the MPPT module: written, acknowledged, read back.
    part<QLineEdit>("自有标准协议发送CANID编辑框")->setText(QStringLiteral("09A21060"));
    part<QLineEdit>("自有标准协议接收的CANID编辑框")->setText(QStringLiteral("09A21070"));
    part<QComboBox>("读写长度组合框")->setCurrentIndex(1);
    part<QComboBox>("寄存器组号组合框")->setCurrentIndex(1);
    part<QLineEdit>("起始地址编辑框")->setText(QStringLiteral("1000"));
    part<QLineEdit>("写入数据值编辑框")->setText(QStringLiteral("AB"));
    compose(1);
    ASSERT_TRUE(waitFor([&] { return answerText() != WaitText; }));
    EXPECT_EQ(answerText(),
              QStringLiteral("写操作，2字节，1号寄存器，10进制起始地址4096，16进制起始地址0x1000，"
                             "16进制数据值0x00AB0000，"));

    compose(0);
    ASSERT_TRUE(waitFor([&] { return answerText() != WaitText; }));
    EXPECT_EQ(answerText(),
              QStringLiteral("读操作，2字节，1号寄存器，10进制起始地址4096，16进制起始地址0x1000，"
                             "16进制数据值0x00AB0000，"));
    const QStringList composerLog{"发送报文：09A21060,11001000,00000000,",
                                  "收到报文：09A21070,11001000,00AB0000,"};
    EXPECT_TRUE(waitFor([&] { return lines("代码编辑框1") == composerLog; }))
        << lines("代码编辑框1").join(u'|').toStdString();
}

// During a read-all the requests go out faster than the sent count is refreshed: each sent line
// still has a number of its own. Paused, the boxes stand still while the lines are counted.
TEST_F(FrameMonitorEndToEndTest, ReadAllLinesKeepTheirNumbersAndPauseCountsTheTraffic) {
    startSimulator({});
    window.windows().open(WindowId::FrameMonitor);
    useNetwork(1, simulator->serverPort());
    pressConnect();
    ASSERT_TRUE(waitFor([&] { return lines("接收数据编辑框").size() >= 7; }));

    auto* readAll = window.controls().get<QAbstractButton>("cellVoltageReadAllButton");
    readAll->click();
    ASSERT_TRUE(waitFor([&] { return readAll->text() == QStringLiteral("全部读取"); }, 30000));
    QList<int> numbers;
    for (const QString& shown : lines("发送数据编辑框")) numbers << numbered(shown).first;
    ASSERT_GE(numbers.size(), 10);
    for (qsizetype i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << "line " << i;

    part<QAbstractButton>("通信协议暂停显示按钮")->click();
    QTest::qWait(2 * LogBox::kRefreshMs);  // lines collected before the press show
    const QStringList received = lines("接收数据编辑框");
    const QStringList sent = lines("发送数据编辑框");
    const QRegularExpression counted(
        QStringLiteral("^暂停期间：收到 ([1-9]\\d*) 行，发出 \\d+ 行$"));
    auto* count = part<QLabel>("pausedCountLabel");
    EXPECT_TRUE(waitFor([&] { return counted.match(count->text()).hasMatch(); }))
        << qPrintable(count->text());
    EXPECT_EQ(lines("接收数据编辑框"), received);
    EXPECT_EQ(lines("发送数据编辑框"), sent);
}

}  // namespace
}  // namespace bms::test
