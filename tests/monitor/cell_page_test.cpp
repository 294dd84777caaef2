// The cell page of one BIC: the seven cell messages through the real receive path into the
// labels of "分组框1", masks and the "*" button, browsing between BICs, the refresh flashes,
// what the connect button and a lost link reset, and the installed-count answer.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <map>
#include <vector>

#include "controls/colours.h"
#include "core/codecs.h"
#include "core/live_telemetry.h"
#include "core/session.h"
#include "monitor/cell_layout.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

// Expected colours as colourOf reports them for labels at rest. The tests only compare them and
// never build them from parts.
constexpr quint32 kVoltageBackground = 65408;
constexpr quint32 kTemperatureBackground = 10210815;
constexpr quint32 kVoltageNumberAtRest = 57472;
constexpr quint32 kTemperatureNumberAtRest = 55512;

// One character per cell or sensor: what its labels show, so that a whole row of labels
// compares in one expectation.
//   voltages and temperatures: '*' masked or absent, any other character: a value
//   balancing: '+' "ON", '-' "OFF", '*' absent
QString pattern(const QList<QLabel*>& labels, const std::function<QChar(const QString&)>& code) {
    // Labels are read in list order, so character i of the result stands for cell or sensor i + 1.
    QString result;
    for (const QLabel* label : labels) result += code(label->text());
    return result;
}

QChar valueOrStar(const QString& text) {
    // Every text other than "*" counts as a value, including an empty one.
    return text == QStringLiteral("*") ? u'*' : u'v';
}

QChar balanceCode(const QString& text) {
    if (text == QStringLiteral("ON")) return u'+';
    if (text == QStringLiteral("OFF")) return u'-';
    // '?' marks a text that is neither "ON", "OFF" nor "*", so that an unexpected caption makes
    // the pattern comparison fail.
    return text == QStringLiteral("*") ? u'*' : u'?';
}

class CellPageTest : public MainWindowTest {
protected:
    // The frame is wrapped in the gateway's text line format and handed to dispatchLine, so it
    // takes the same receive path as a line from the link.
    void receive(const QString& id, const QString& word1, const QString& word2) {
        window.gateway().dispatchLine(
            QStringLiteral("T,00000001,7,%1,%2,%3,\r\n").arg(id, word1, word2).toLatin1());
    }
    void receiveCell(int message, int bic, const QString& word1, const QString& word2) {
        // The identifier is "09A11", then the message digit, then the BIC as two hex digits:
        // message 3 for BIC 4 gives "09A11304". Only single-digit messages build a valid
        // identifier.
        receive(QStringLiteral("09A11%1").arg(message) + hex2(bic), word1, word2);
    }
    void installBics(int count) {
        // The count is the first byte of the first word: 12 gives "0CFFFFFF".
        receive(QStringLiteral("09A10101"), hex2(count) + QStringLiteral("FFFFFF"),
                QStringLiteral("FFFFFFFF"));
    }
    // The installed count is known and reading ticked, BIC 1 planned.
    void startReading(int installed = 4) {
        installBics(installed);
        // The reading box is only enabled once the count is known. Ticking it plans BIC 1, and
        // ASSERT stops the test if the tick did not take.
        reading()->click();
        ASSERT_TRUE(reading()->isChecked());
    }
    void press(const char* button) { control<QPushButton>(button)->click(); }
    void pressNext(int times) {
        for (int i = 0; i < times; ++i) press("下一个BIC按钮");
    }
    void tick() { window.session().statusRefreshTick(); }

    QCheckBox* reading() { return control<QCheckBox>("读取单体信息选择框"); }
    // A "*" label gives 0 through toInt.
    int plannedBic() { return text("计划读取的BIC编号标签").toInt(); }

    // nameOf maps a 1-based channel number to the object name of its label, so the list index is
    // one less than the channel.
    QList<QLabel*> labels(QString (*nameOf)(int), int count) {
        QList<QLabel*> result;
        for (int i = 1; i <= count; ++i) result.append(window.controls().get<QLabel>(nameOf(i)));
        return result;
    }
    QList<QLabel*> voltageLabels() { return labels(cellVoltageLabelName, kCellsPerBic); }
    QList<QLabel*> balanceLabels() { return labels(cellBalanceLabelName, kCellsPerBic); }
    QList<QLabel*> temperatureLabels() {
        return labels(sensorTemperatureLabelName, kSensorsPerBic);
    }
    QString voltagesShown() { return pattern(voltageLabels(), valueOrStar); }
    QString temperaturesShown() { return pattern(temperatureLabels(), valueOrStar); }
    QString balancingShown() { return pattern(balanceLabels(), balanceCode); }
    QString voltageText(int cell) { return voltageLabels()[cell - 1]->text(); }
    QString temperatureText(int sensor) { return temperatureLabels()[sensor - 1]->text(); }

    // All 16 cells and 8 sensors present, no mask.
    void reportFullBic(int bic) {
        // First word: 16 cells (0x10), 8 sensors, no balancing bits. The last two bytes of the
        // second word are the mask, here zero. The board temperature is 0x19 = 25.
        receiveCell(1, bic, QStringLiteral("10080000"), QStringLiteral("19FF0000"));
    }
    void receiveAllChannels(int bic) {
        // Messages 2 to 5 carry four voltages each in millivolts, for example 0CE4 = 3300, shown
        // as "3.300V". Messages 6 and 7 carry four sensors each, one signed byte in every two, so
        // 19001A00 gives 25 and 26.
        for (int message = 2; message <= 5; ++message)
            receiveCell(message, bic, QStringLiteral("0CE40CE5"), QStringLiteral("0CE60CE7"));
        for (int message = 6; message <= 7; ++message)
            receiveCell(message, bic, QStringLiteral("19001A00"), QStringLiteral("1B001C00"));
    }

    std::optional<quint32> background(QWidget* control) {
        return colourOf(control, ColourRole::Background);
    }
    std::optional<quint32> lampFill() {
        return colourOf(window.controls().widget(QStringLiteral("均衡详情指示灯")),
                        ColourRole::Fill);
    }
};

TEST_F(CellPageTest, ReadingWaitsForTheInstalledCount) {
    // Before any count arrives, the box is disabled and a click neither ticks it nor enables
    // browsing.
    EXPECT_FALSE(reading()->isEnabled());
    reading()->click();
    EXPECT_FALSE(reading()->isChecked());
    EXPECT_FALSE(control<QPushButton>("下一个BIC按钮")->isEnabled());

    // Another answer of the BIC settings family is not the count.
    receive(QStringLiteral("09A10103"), QStringLiteral("AAFFFFFF"), QStringLiteral("FFFFFFFF"));
    EXPECT_FALSE(window.flags().bicCountKnown);
    EXPECT_FALSE(reading()->isEnabled());

    // Only identifier 09A10101 carries the count: 0x0C becomes the 12 shown on the page.
    receive(QStringLiteral("09A10101"), QStringLiteral("0CFFFFFF"), QStringLiteral("FFFFFFFF"));
    EXPECT_TRUE(window.flags().bicCountKnown);
    EXPECT_EQ(text("监视界面的安装BIC数量显示标签"), QStringLiteral("12"));
    EXPECT_TRUE(reading()->isEnabled());
    EXPECT_FALSE(reading()->isChecked());

    reading()->click();
    EXPECT_EQ(text("计划读取的BIC编号标签"), QStringLiteral("1"));
    EXPECT_TRUE(control<QPushButton>("上一个BIC按钮")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("下一个BIC按钮")->isEnabled());
}

TEST_F(CellPageTest, MessageOneShowsTheBicItsBoardAndBalancing) {
    struct Case {
        const char* name;
        const char* word1;
        const char* word2;
        const char* board;
        const char* balancing;  // cells 1 to 16
    };
    // First word: cell count, sensor count, then two bytes of balancing bits, bit 0 for cell 1.
    // Bits beyond the count show "*", as bits 13 and 15 do in the first case. The first byte of
    // the second word is the board temperature as a signed byte: F6 is -10, 80 is -128, 7F is 127.
    const Case cases[] = {
        {"12 cells, balancing bits 0, 2, 13 and 15", "0C08A005", "F6FF0000", "-10",
         "+-+---------****"},
        {"16 cells all balanced", "1008FFFF", "1AFF8000", "26", "++++++++++++++++"},
        {"no cells", "0000FFFF", "80FF0000", "-128", "****************"},
        {"cell 16 only", "10088000", "7FFF0000", "127", "---------------+"},
    };
    startReading();
    // Two presses plan BIC 3, so the frames for BIC 3 below are shown rather than ignored.
    pressNext(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiveCell(1, 3, QString::fromLatin1(c.word1), QString::fromLatin1(c.word2));
        EXPECT_EQ(text("实时返回的BIC编号标签"), QStringLiteral("3"));
        EXPECT_EQ(text("实时返回的BIC电路温度标签"), QString::fromLatin1(c.board));
        EXPECT_EQ(balancingShown(), QString::fromLatin1(c.balancing));
        // The text colour follows the caption: red only for "ON", black for "OFF" and for "*".
        for (const QLabel* label : balanceLabels()) {
            const quint32 expected =
                label->text() == QStringLiteral("ON") ? colour::Red : colour::Black;
            EXPECT_EQ(colourOf(label, ColourRole::Text), expected)
                << label->objectName().toStdString();
        }
    }
}

TEST_F(CellPageTest, VoltagesInVoltsUpToTheCellCount) {
    startReading();
    // The count is 0x0C = 12 here, so the four voltages of message 5 that belong to cells 13 to 16
    // are stored but not shown.
    receiveCell(1, 1, QStringLiteral("0C080000"), QStringLiteral("19FF0000"));
    receiveCell(2, 1, QStringLiteral("0CE40CE5"), QStringLiteral("0CE60CE7"));
    // 0000, 0001, 03E8 (1000) and FFFF (65535) cover the whole range, from "0.000V" to "65.535V",
    // with three decimals.
    receiveCell(3, 1, QStringLiteral("00000001"), QStringLiteral("03E8FFFF"));
    receiveCell(4, 1, QStringLiteral("0D050D06"), QStringLiteral("0D070D08"));
    receiveCell(5, 1, QStringLiteral("0D090D0A"), QStringLiteral("0D0B0D0C"));

    const char* const expected[] = {"3.300V", "3.301V",  "3.302V", "3.303V", "0.000V", "0.001V",
                                    "1.000V", "65.535V", "3.333V", "3.334V", "3.335V", "3.336V"};
    for (int cell = 1; cell <= 12; ++cell)
        EXPECT_EQ(voltageText(cell), QString::fromLatin1(expected[cell - 1])) << "cell " << cell;
    // Cells beyond the count stay "*" although message 5 carried them.
    EXPECT_EQ(voltagesShown(), QStringLiteral("vvvvvvvvvvvv****"));
    for (QLabel* label : voltageLabels()) EXPECT_EQ(background(label), kVoltageBackground);

    // A larger count shows with the next voltages.
    receiveCell(1, 1, QStringLiteral("10080000"), QStringLiteral("19FF0000"));
    EXPECT_EQ(voltagesShown(), QStringLiteral("vvvvvvvvvvvv****"));
    receiveCell(2, 1, QStringLiteral("0CE40CE5"), QStringLiteral("0CE60CE7"));
    EXPECT_EQ(voltageText(16), QStringLiteral("3.340V"));
}

TEST_F(CellPageTest, TemperaturesAreSignedBytesUpToTheSensorCount) {
    startReading();
    // 0x06 sensors, so sensors 7 and 8 of message 7 (05 and 06) stay hidden.
    receiveCell(1, 1, QStringLiteral("10060000"), QStringLiteral("19FF0000"));
    receiveCell(6, 1, QStringLiteral("1A00F6FF"), QStringLiteral("80007F00"));
    receiveCell(7, 1, QStringLiteral("0000FF00"), QStringLiteral("05000600"));

    const char* const expected[] = {"26", "-10", "-128", "127", "0", "-1"};
    for (int sensor = 1; sensor <= 6; ++sensor)
        EXPECT_EQ(temperatureText(sensor), QString::fromLatin1(expected[sensor - 1]))
            << "sensor " << sensor;
    EXPECT_EQ(temperaturesShown(), QStringLiteral("vvvvvv**"));
    for (QLabel* label : temperatureLabels()) EXPECT_EQ(background(label), kTemperatureBackground);
}

TEST_F(CellPageTest, MasksHideChannelsUntilTheStarButtonOrAnotherBic) {
    startReading();
    reportFullBic(1);
    // In the last two bytes of the second word the top bit selects the mask: when set, the other
    // bits mask cells (8005 masks cells 1 and 3); when clear, they mask sensors (0005 masks
    // sensors 1 and 3).
    receiveCell(1, 1, QStringLiteral("10080000"), QStringLiteral("19FF8005"));  // cells 1, 3
    receiveAllChannels(1);
    EXPECT_EQ(voltagesShown(), QStringLiteral("*v*vvvvvvvvvvvvv"));
    EXPECT_EQ(temperaturesShown(), QStringLiteral("vvvvvvvv"));

    // A temperature mask leaves the voltage mask as it was.
    receiveCell(1, 1, QStringLiteral("10080000"), QStringLiteral("19FF0005"));  // sensors 1, 3
    receiveAllChannels(1);
    EXPECT_EQ(voltagesShown(), QStringLiteral("*v*vvvvvvvvvvvvv"));
    EXPECT_EQ(temperaturesShown(), QStringLiteral("*v*vvvvv"));

    // "*" shows the last values of the masked channels at once.
    press("临时查看一次被屏蔽的单体数据按钮");
    // The button shows the stored values of the masked channels: cell 1 is 0CE4 = 3300 mV and
    // sensor 1 is 0x19 = 25.
    EXPECT_EQ(voltageText(1), QStringLiteral("3.300V"));
    EXPECT_EQ(temperatureText(1), QStringLiteral("25"));
    EXPECT_EQ(voltagesShown(), QStringLiteral("vvvvvvvvvvvvvvvv"));
    EXPECT_EQ(temperaturesShown(), QStringLiteral("vvvvvvvv"));

    // The widest masks: cell 16 and sensor 8 have no mask bit.
    receiveCell(1, 1, QStringLiteral("10080000"), QStringLiteral("19FFFFFF"));
    receiveCell(1, 1, QStringLiteral("10080000"), QStringLiteral("19FF00FF"));
    receiveAllChannels(1);
    EXPECT_EQ(voltagesShown(), QStringLiteral("***************v"));
    EXPECT_EQ(temperaturesShown(), QStringLiteral("*******v"));

    // Another BIC starts without the masks of this one.
    press("下一个BIC按钮");
    receiveAllChannels(2);
    EXPECT_EQ(voltagesShown(), QStringLiteral("vvvvvvvvvvvvvvvv"));
    EXPECT_EQ(temperaturesShown(), QStringLiteral("vvvvvvvv"));
}

TEST_F(CellPageTest, BrowsingStaysWithinTheInstalledBics) {
    struct Case {
        int installed;
        const char* presses;  // '>' next, '<' previous
        int planned;
    };
    // With no BIC reported (count 0), ">" must not reach BIC 0.
    const Case cases[] = {
        {4, ">", 2},     {4, ">>>>>>", 4},          {4, "<", 1}, {4, ">>><", 3}, {1, ">", 1},
        {253, ">>>", 4}, {12, ">>>>>>>>>>>>>", 12}, {0, ">", 1}, {0, "<", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.installed << " installed, " << c.presses);
        startReading(c.installed);
        for (const char* p = c.presses; *p; ++p)
            press(*p == '>' ? "下一个BIC按钮" : "上一个BIC按钮");
        EXPECT_EQ(plannedBic(), c.planned);
        // Unticking and then startReading in the next case plans BIC 1 again, so each case starts
        // from BIC 1.
        reading()->click();  // unticking plans BIC 1 again
        ASSERT_FALSE(reading()->isChecked());
    }
}

TEST_F(CellPageTest, ASmallerInstalledCountPullsThePlannedBicBack) {
    startReading(4);
    pressNext(3);
    // The count drops below the planned BIC 4, so the planned BIC is clamped to the new count.
    installBics(2);
    EXPECT_EQ(plannedBic(), 2);
    EXPECT_EQ(text("监视界面的安装BIC数量显示标签"), QStringLiteral("2"));
}

TEST_F(CellPageTest, FramesForAnotherBicOrOutsideTheSevenMessagesAreIgnored) {
    startReading(8);
    pressNext(3);  // BIC 4
    reportFullBic(4);
    receiveAllChannels(4);
    tick();
    // Two ticks let the refresh flashes of the messages above settle, so the number labels are at
    // rest before the probes.
    tick();
    const QString voltage = voltageText(1);

    const auto sendProbe = [this](const char* id) {
        // Taken as message 1, this would zero the cell count and set the board temperature to -10.
        // Taken as message 6 for BIC 4, it sets sensor 1 to 0.
        receive(QString::fromLatin1(id), QStringLiteral("0000FFFF"), QStringLiteral("F6FF0000"));
    };
    // The first three probes are for BIC 5 while BIC 4 is planned. The rest are for BIC 4 with
    // message digits 8, 0, A, F and 9, all outside 1 to 7.
    const char* const ignored[] = {"09A11105", "09A11205", "09A11605", "09A11804",
                                   "09A11004", "09A11A04", "09A11F04", "09A11904"};
    for (const char* id : ignored) {
        SCOPED_TRACE(id);
        sendProbe(id);
        tick();
        EXPECT_EQ(text("实时返回的BIC编号标签"), QStringLiteral("4"));
        EXPECT_EQ(voltageText(1), voltage);
        // The balancing bits of reportFullBic are all zero, so every cell stays "OFF".
        EXPECT_EQ(balancingShown(), QStringLiteral("----------------"));
        EXPECT_EQ(temperaturesShown(), QStringLiteral("vvvvvvvv"));
        EXPECT_EQ(background(labels(cellNumberLabelName, 1)[0]), kVoltageNumberAtRest);
    }
    // The same data for BIC 4 in a valid message is taken.
    sendProbe("09A11604");
    EXPECT_EQ(temperatureText(1), QStringLiteral("0"));

    // Reading unticked: even the planned BIC is not shown.
    reading()->click();
    reportFullBic(1);
    receiveAllChannels(1);
    EXPECT_EQ(text("实时返回的BIC编号标签"), QStringLiteral("*"));
    EXPECT_EQ(voltagesShown(), QStringLiteral("****************"));
    EXPECT_EQ(temperaturesShown(), QStringLiteral("********"));
}

TEST_F(CellPageTest, EachMessageFlashesItsNumbersForOneTick) {
    struct Case {
        int message;
        QString (*numberName)(int);
        int first;
        quint32 atRest;
    };
    const Case cases[] = {
        {2, cellNumberLabelName, 1, kVoltageNumberAtRest},
        {3, cellNumberLabelName, 5, kVoltageNumberAtRest},
        {4, cellNumberLabelName, 9, kVoltageNumberAtRest},
        {5, cellNumberLabelName, 13, kVoltageNumberAtRest},
        {6, sensorNumberLabelName, 1, kTemperatureNumberAtRest},
        {7, sensorNumberLabelName, 5, kTemperatureNumberAtRest},
    };
    startReading();
    const QList<QLabel*> cellNumbers = labels(cellNumberLabelName, kCellsPerBic);
    const QList<QLabel*> sensorNumbers = labels(sensorNumberLabelName, kSensorsPerBic);
    // The number labels hold the channel numbers 1 to 16. Only their background changes when they
    // flash.
    for (int i = 0; i < kCellsPerBic; ++i)
        EXPECT_EQ(cellNumbers[i]->text(), QString::number(i + 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        receiveCell(c.message, 1, QStringLiteral("00000000"), QStringLiteral("00000000"));
        // The tick after a message turns the four numbers it carried cyan. The second tick below
        // brings them back to their colours at rest.
        tick();
        const auto expectFlash = [&](const QList<QLabel*>& numbers, quint32 atRest, bool ofThis) {
            for (int i = 0; i < numbers.size(); ++i) {
                // A message covers four channels starting at first: message 3 flashes cell numbers
                // 5 to 8, message 7 flashes sensor numbers 5 to 8.
                const bool flashed = ofThis && i + 1 >= c.first && i + 1 < c.first + 4;
                EXPECT_EQ(background(numbers[i]), flashed ? colour::Cyan : atRest)
                    << numbers[i]->objectName().toStdString();
            }
        };
        const bool cells = c.numberName == cellNumberLabelName;
        expectFlash(cellNumbers, kVoltageNumberAtRest, cells);
        expectFlash(sensorNumbers, kTemperatureNumberAtRest, !cells);
        tick();
        expectFlash(cellNumbers, kVoltageNumberAtRest, false);
        expectFlash(sensorNumbers, kTemperatureNumberAtRest, false);
    }

    // The balance lamp flashes for each message 1 and goes back to light grey.
    EXPECT_EQ(lampFill(), colour::LightGrey);
    reportFullBic(1);
    tick();
    EXPECT_EQ(lampFill(), colour::Cyan);
    tick();
    EXPECT_EQ(lampFill(), colour::LightGrey);
}

TEST_F(CellPageTest, UntickingClearsTheDisplayButKeepsCounts) {
    startReading();
    pressNext(2);
    reportFullBic(3);
    receiveAllChannels(3);

    // Unticking sets all three BIC labels, every channel label and the balancing captions to "*",
    // and disables browsing.
    reading()->click();
    for (const char* name :
         {"计划读取的BIC编号标签", "实时返回的BIC编号标签", "实时返回的BIC电路温度标签"})
        EXPECT_EQ(text(name), QStringLiteral("*")) << name;
    EXPECT_EQ(voltagesShown(), QStringLiteral("****************"));
    EXPECT_EQ(balancingShown(), QStringLiteral("****************"));
    EXPECT_EQ(temperaturesShown(), QStringLiteral("********"));
    EXPECT_FALSE(control<QPushButton>("下一个BIC按钮")->isEnabled());

    // Ticked again: BIC 1, and the values were set to 0 while the counts stayed.
    reading()->click();
    EXPECT_EQ(plannedBic(), 1);
    // Cell 16 showing "0.000V" proves the values were zeroed while the count of 16 from BIC 3 was
    // kept.
    press("临时查看一次被屏蔽的单体数据按钮");
    EXPECT_EQ(voltageText(16), QStringLiteral("0.000V"));
    EXPECT_EQ(temperatureText(8), QStringLiteral("0"));
}

// What starts the connection anew resets the page: every press of the connect button and a
// link lost without being asked.
class CellPageResetTest : public CellPageTest {
protected:
    // Before the trigger the page is set up to read BIC 3 with cell 1 balancing (0001) and cell 2
    // masked (8002). The reset must undo the red caption as well as the values.
    void expectResetBy(const std::function<void()>& trigger) {
        startReading();
        pressNext(2);
        receiveCell(1, 3, QStringLiteral("10080001"), QStringLiteral("19FF8002"));
        receiveAllChannels(3);

        trigger();

        EXPECT_FALSE(reading()->isChecked());
        EXPECT_FALSE(reading()->isEnabled());
        EXPECT_FALSE(control<QPushButton>("上一个BIC按钮")->isEnabled());
        EXPECT_FALSE(control<QPushButton>("下一个BIC按钮")->isEnabled());
        EXPECT_EQ(text("实时返回的BIC编号标签"), QStringLiteral("*"));
        EXPECT_EQ(voltagesShown(), QStringLiteral("****************"));
        EXPECT_EQ(balancingShown(), QStringLiteral("****************"));
        for (QLabel* label : balanceLabels()) {
            EXPECT_EQ(colourOf(label, ColourRole::Text), colour::Black);
            EXPECT_EQ(background(label), kVoltageBackground);
        }
        EXPECT_EQ(temperaturesShown(), QStringLiteral("********"));

        // Once the count is known again, reading starts at BIC 1.
        startReading();
        EXPECT_EQ(plannedBic(), 1);
    }
};

TEST_F(CellPageResetTest, PressingConnect) {
    expectResetBy([this] {
        markConnected();  // the press closes the connection
        control<QPushButton>("通信按钮")->click();
    });
}

TEST_F(CellPageResetTest, LosingTheLink) {
    // Emitting lost directly stands for a link that drops without the connect button being
    // pressed.
    expectResetBy([this] { emit window.session().lost(); });
}

// A report lists every BIC read during the visit: each keeps its latest complete voltages, and
// its temperatures once both of their messages came; none mixes in values of the BIC before.
TEST_F(CellPageTest, EveryBicViewedKeepsItsLatestCellsUntilConnectIsPressed) {
    // A reference into the telemetry's map, so each later check sees the map as it is at that
    // moment. The key is the BIC number.
    const std::map<int, BicCells>& latest = window.telemetry().latestCells();
    startReading();
    // BIC 1: four cells, three sensors, cell 3 balancing, cell 2 masked.
    receiveCell(1, 1, QStringLiteral("04030004"), QStringLiteral("19FF8002"));
    receiveCell(2, 1, QStringLiteral("0CE40CE5"), QStringLiteral("0CE60CE7"));
    receiveCell(3, 1, QStringLiteral("0D050D06"), QStringLiteral("0D070D08"));
    receiveCell(4, 1, QStringLiteral("0D050D06"), QStringLiteral("0D070D08"));
    EXPECT_TRUE(latest.empty());  // message 5 is still missing
    receiveCell(5, 1, QStringLiteral("0D050D06"), QStringLiteral("0D070D08"));
    // Message 5 carries no voltage for a four-cell BIC, yet the entry appears only once it comes,
    // so all four voltage messages are needed.
    ASSERT_EQ(latest.size(), 1u);
    const BicCells& first = latest.at(1);
    EXPECT_EQ(first.cellCount, 4);
    EXPECT_EQ(first.maskedCells, 0b0010);
    EXPECT_EQ(first.balancing, 0b0100);
    EXPECT_EQ((std::vector<int>(first.millivolts.begin(), first.millivolts.begin() + 4)),
              (std::vector<int>{3300, 3301, 3302, 3303}));
    EXPECT_FALSE(first.temperaturesComplete);

    // After message 6 alone the temperatures are still incomplete: both 6 and 7 must come.
    receiveCell(6, 1, QStringLiteral("19001A00"), QStringLiteral("1B001C00"));
    EXPECT_FALSE(latest.at(1).temperaturesComplete);
    receiveCell(7, 1, QStringLiteral("1D001E00"), QStringLiteral("1F002000"));
    EXPECT_TRUE(latest.at(1).temperaturesComplete);
    EXPECT_EQ(latest.at(1).sensorCount, 3);
    // Only the first three sensors count: 0x19, 0x1A and 0x1B from message 6. The values of
    // message 7 lie beyond the count of 3.
    EXPECT_EQ((std::vector<int>(latest.at(1).celsius.begin(), latest.at(1).celsius.begin() + 3)),
              (std::vector<int>{25, 26, 27}));

    // BIC 2 counts once all its voltages came; BIC 1 keeps its own.
    pressNext(1);
    reportFullBic(2);
    // Message 2 alone does not add BIC 2. Its 0BB8 (3000 mV) is then overwritten by
    // receiveAllChannels, so the entry holds 3300.
    receiveCell(2, 2, QStringLiteral("0BB80BB9"), QStringLiteral("0BBA0BBB"));
    EXPECT_EQ(latest.size(), 1u);
    receiveAllChannels(2);
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest.at(2).cellCount, 16);
    EXPECT_EQ(latest.at(2).millivolts[0], 3300);
    EXPECT_EQ(latest.at(1).millivolts[0], 3300);
    EXPECT_EQ(latest.at(1).cellCount, 4);

    // The next link may reach another BMC.
    markConnected();
    control<QPushButton>("通信按钮")->click();
    EXPECT_TRUE(latest.empty());
}

TEST_F(CellPageTest, CommunicationTimerAsksForThePlannedBicOnTheFirstPage) {
    // The commands sent on the link are captured in link.serial, so each communication tick can be
    // read back as a text line.
    useSerialLink();
    markConnected();
    installBics(4);
    const QByteArray statusPoll = "T,00000001,5,\r\n";
    const auto nextLine = [this] {
        // nextLine clears the captured lines, runs one communication tick and returns the first
        // line sent, or an empty array if none was sent.
        link.serial.clear();
        window.session().communicationTick();
        return link.serial.value(0);
    };
    // Without reading ticked, the tick sends the plain status poll.
    EXPECT_EQ(nextLine(), statusPoll);

    reading()->click();
    pressNext(2);
    // With BIC 3 planned, the tick asks for BIC 3 (09A01003) instead of polling, at a period of
    // 1000 ms.
    EXPECT_EQ(nextLine(), QByteArray("T,00000001,6,09A01003,FFFFFFFF,FFFFFFFF,\r\n"));
    EXPECT_EQ(window.session().communicationTimer().period(), 1000);

    auto* tabs = control<QTabWidget>("总选择夹");
    // The request is only made while the first top-level page is shown. On page 2 the status poll
    // comes back.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(nextLine(), statusPoll);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(nextLine(), QByteArray("T,00000001,6,09A01003,FFFFFFFF,FFFFFFFF,\r\n"));

    // Unticking stops the BIC request even on the first page.
    reading()->click();
    EXPECT_EQ(nextLine(), statusPoll);
}

}  // namespace
}  // namespace bms
