// The factory calibration window through the real send and receive paths: how each row's
// texts become its frame, the checks that send nothing, the factory prefix, the replies, and
// the sequences on a test clock (one-click, presets and pre-calibrations).

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "accessories/factory_calibration_window.h"
#include "accessories/factory_presets.h"
#include "accessories/factory_rows.h"
#include "core/codecs.h"
#include "core/request_tracker.h"
#include "core/settings_store.h"
#include "modules/module_window_fixture.h"
#include "params/parameter_row.h"
#include "support/request_recorder.h"

namespace bms {
namespace {

using factory::FactoryWords;
using factory::RowKind;

constexpr WindowId Factory = WindowId::FactoryCalibration;
constexpr int kDelay = 500;  // the edit box's initial step delay
// Object name of the label that reports how a sequence ended.
constexpr const char* kStepLabel = "sequenceStepLabel";

// factory::encodeRow turns a row's texts into its two data words, or into nullopt when any text is
// refused.
TEST(FactoryRows, TypedTextsBecomeTheRowsDataWords) {
    struct Case {
        const char* what;
        RowKind kind;
        QStringList texts;
        std::optional<FactoryWords> words;
    };
    const auto words = [](const char* word1, const char* word2) {
        return std::optional(FactoryWords{QString::fromLatin1(word1), QString::fromLatin1(word2)});
    };
    // A BMC number joins three groups of exactly three digits, so 123456789 gives 0x075BCD15. A
    // counter is an unsigned 32-bit number. Both set word2 to FFFFFFFF. An energy row sends its
    // whole part as a 32-bit word1 and its fraction as IEEE 754 single bits, 0.5 being 3F000000.
    // 0.99999999 rounds to 1.0 as a single and is refused like 1 itself. Exponents and negative
    // zero are refused too.
    const Case cases[] = {
        {"number", RowKind::BmcNumber, {"123", "456", "789"}, words("075BCD15", "FFFFFFFF")},
        {"number with zeros",
         RowKind::BmcNumber,
         {"000", "000", "001"},
         words("00000001", "FFFFFFFF")},
        {"short group", RowKind::BmcNumber, {"12", "456", "789"}, std::nullopt},
        {"long group", RowKind::BmcNumber, {"123", "4567", "789"}, std::nullopt},
        {"letters in a group", RowKind::BmcNumber, {"123", "45a", "789"}, std::nullopt},
        {"blank in a group", RowKind::BmcNumber, {"123", " 45", "789"}, std::nullopt},
        {"counter zero", RowKind::Counter, {"0"}, words("00000000", "FFFFFFFF")},
        {"counter largest", RowKind::Counter, {"4294967295"}, words("FFFFFFFF", "FFFFFFFF")},
        {"counter beyond 32 bits", RowKind::Counter, {"4294967296"}, std::nullopt},
        {"counter far beyond 64 bits", RowKind::Counter, {"99999999999999999999999"}, std::nullopt},
        {"counter empty", RowKind::Counter, {""}, std::nullopt},
        {"counter negative", RowKind::Counter, {"-1"}, std::nullopt},
        {"counter with a point", RowKind::Counter, {"1.5"}, std::nullopt},
        {"energy", RowKind::Energy, {"1000", "0.5"}, words("000003E8", "3F000000")},
        // The floating part is the fraction below the whole part: 0 <= f < 1.
        {"energy part zero", RowKind::Energy, {"1", "0"}, words("00000001", "00000000")},
        {"energy part just below one",
         RowKind::Energy,
         {"1", "0.999"},
         words("00000001", "3F7FBE77")},
        {"energy part negative", RowKind::Energy, {"1", "-0.5"}, std::nullopt},
        {"energy part negative zero", RowKind::Energy, {"1", "-0.0"}, std::nullopt},
        {"energy part one", RowKind::Energy, {"1", "1.0"}, std::nullopt},
        {"energy part rounding up to one", RowKind::Energy, {"1", "0.99999999"}, std::nullopt},
        {"energy part far beyond one", RowKind::Energy, {"1", "99999.9"}, std::nullopt},
        {"energy whole too large", RowKind::Energy, {"4294967296", "0.5"}, std::nullopt},
        {"energy part not a number", RowKind::Energy, {"1", "abc"}, std::nullopt},
        {"energy part with exponent", RowKind::Energy, {"1", "1e3"}, std::nullopt},
        {"energy part beyond single",
         RowKind::Energy,
         {"1", "1" + QString(40, u'0')},
         std::nullopt},
        {"energy part empty", RowKind::Energy, {"1", ""}, std::nullopt},
        {"energy whole empty", RowKind::Energy, {"", "0.5"}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(factory::encodeRow(test.kind, test.texts), test.words);
    }
}

class FactoryWindowTest : public test::ModuleWindowTest {
protected:
    // Each test starts in Chinese with prefix 09A030 and records every request, which
    // acknowledgeEveryWrite drains. The destructor removes the observer again.
    FactoryWindowTest() {
        control<QRadioButton>("简体中文单选框")->click();  // messages are checked in Chinese
        useFactoryText("09A030\r\n");
        window.requests().addObserver(&writes);
    }
    ~FactoryWindowTest() override { window.requests().removeObserver(&writes); }
    // Accepts every write sent so far: a parameter row on its block's answer with its selector,
    // a factory row on the request plus 1 with the status first.
    void acknowledgeEveryWrite() {
        // std::exchange empties the recorder, so each write is answered once even if this runs
        // again.
        for (const SentRequest& write : std::exchange(writes.sent, {})) {
            const ParameterRow* row = parameterRowShownIn(write.control);
            // A parameter row answers on its block's write-answer id, with its selector before
            // AAFFFF or with AAFFFFFF when it has none. A factory row answers on its id plus
            // 0x10001, so 09A03000 answers on 09A13001.
            if (row)
                receive(
                    row->block->writeAnswer,
                    row->selector ? (QByteArray(row->selector) + "AAFFFF").constData() : "AAFFFFFF",
                    "FFFFFFFF");
            else
                receive(hex8(hexToInt(write.id) + 0x10001).toLatin1().constData(), "AA000000",
                        "FFFFFFFF");
        }
    }
    // Reports whether any parameter table has a row saved by this button, comparing the strings
    // rather than the pointers.
    static bool parameterRowSavedBy(const char* button) {
        for (const auto table : allParameterTables())
            for (const ParameterRow& row : table)
                if (row.saveButton && qstrcmp(row.saveButton, button) == 0) return true;
        return false;
    }
    // Finds the parameter row whose value label matches the recorded control name. It returns
    // nullptr for a factory row.
    static const ParameterRow* parameterRowShownIn(const QString& label) {
        for (const auto table : allParameterTables())
            for (const ParameterRow& row : table)
                if (label == QString::fromUtf8(row.valueLabel)) return &row;
        return nullptr;
    }
    void useFactoryText(const QString& text) {
        // The window is reopened after the text changes. The new window has its boxes at their
        // initial values and its first-write question pending. The manual clock means sequence
        // pauses pass only through pass().
        window.settings().useFactoryText(text);
        closeWindow(Factory);
        factory = qobject_cast<FactoryCalibrationWindow*>(open(Factory));
        factory->pauses().useManualClock();
    }
    QString shown(const char* name) { return partText(Factory, name); }
    void press(const char* button) { click(Factory, button); }
    void pressMain(const char* button) { control<QAbstractButton>(button)->click(); }
    void typeMain(const char* edit, const char* text) {
        control<QLineEdit>(edit)->setText(QString::fromUtf8(text));
    }
    // The panel is visible only while the window's first write waits for a yes or a cancel.
    bool askingFirstWrite() { return !part<QFrame>(Factory, "firstWritePanel")->isHidden(); }
    // Presses a button that writes, and says yes to the question before the window's first
    // write.
    void pressWrite(const char* button) {
        press(button);
        if (askingFirstWrite()) press("firstWriteConfirmButton");
    }
    // Advances the window's manual clock, running the sequence steps that fall due.
    void pass(int milliseconds) { factory->pauses().advance(milliseconds); }
    void typeWorkingTime(const char* text) { type(Factory, "标定累计工作时间编辑框", text); }
    QMessageBox* presetMessage() {
        // Tests delete the returned box to dismiss it before the next press.
        return factory->findChild<QMessageBox*>(QStringLiteral("预置参数组提示框"));
    }

    FactoryCalibrationWindow* factory = nullptr;
    test::RequestRecorder writes;
};

TEST_F(FactoryWindowTest, EachRowSendsAfterThePrefixAndTurnsDoneOnItsAcknowledgement) {
    struct Case {
        const char* button;
        const char* label;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* sent;
        const char* reply;
    };
    // Rows send on the prefix plus 00, 02, 04 or 06 and answer on 09A130 plus the next odd byte.
    // 36000 is 0x8CA0, and 7 + 0.25 gives 00000007 and 3E800000.
    const Case cases[] = {
        {"标定BMC编号按钮",
         "标定BMC编号回应显示标签",
         {{"编号1至3位编辑框", "123"}, {"编号4至6位编辑框", "456"}, {"编号7至9位编辑框", "789"}},
         "09A03000,075BCD15,FFFFFFFF",
         "09A13001"},
        {"标定累计工作时间按钮",
         "标定累计工作时间回应显示标签",
         {{"标定累计工作时间编辑框", "36000"}},
         "09A03002,00008CA0,FFFFFFFF",
         "09A13003"},
        {"标定累计充电电量按钮",
         "标定累计充电电量回应显示标签",
         {{"标定累计充电电量整数编辑框", "1000"}, {"标定累计充电电量浮点编辑框", "0.5"}},
         "09A03004,000003E8,3F000000",
         "09A13005"},
        {"标定累计放电电量按钮",
         "标定累计放电电量回应显示标签",
         {{"标定累计放电电量整数编辑框", "7"}, {"标定累计放电电量浮点编辑框", "0.25"}},
         "09A03006,00000007,3E800000",
         "09A13007"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        for (const auto& [edit, text] : test.typed) type(Factory, edit, QString::fromUtf8(text));
        pressWrite(test.button);
        EXPECT_EQ(takeSent(), QStringList{QString::fromLatin1(test.sent)});
        EXPECT_FALSE(takeError());
        // The row shows Wait until its reply. Status 55 turns it to Error and raises an error, and
        // a later AA still turns it to Done.
        EXPECT_EQ(shown(test.label), WaitText);
        receive(test.reply, "55000000", "FFFFFFFF");  // refused
        EXPECT_EQ(shown(test.label), QStringLiteral("Error"));
        EXPECT_TRUE(takeError());
        receive(test.reply, "AA000000", "FFFFFFFF");
        EXPECT_EQ(shown(test.label), QStringLiteral("Done"));
    }
}

TEST_F(FactoryWindowTest, ARefusedRowShowsErrorAndSendsNothing) {
    // One bad box per case. A comma as decimal separator is refused, like the values encodeRow
    // refuses.
    const std::pair<const char*, const char*> cases[] = {
        {"编号4至6位编辑框", "12"},
        {"编号4至6位编辑框", "1234"},
        {"标定累计工作时间编辑框", ""},
        {"标定累计工作时间编辑框", "4294967296"},
        {"标定累计充电电量浮点编辑框", "0,5"},
        {"标定累计充电电量浮点编辑框", "-0.5"},
        {"标定累计放电电量浮点编辑框", "99999.9"},
        {"标定累计放电电量整数编辑框", "-3"},
    };
    const char* const buttons[] = {"标定BMC编号按钮", "标定累计工作时间按钮",
                                   "标定累计充电电量按钮", "标定累计放电电量按钮"};
    for (const auto& [edit, text] : cases) {
        SCOPED_TRACE(edit);
        // A fresh window per case resets the boxes typed in the case before, so only this case's
        // box is bad.
        useFactoryText("09A030");
        type(Factory, edit, QString::fromUtf8(text));
        for (const char* button : buttons) pressWrite(button);
        EXPECT_EQ(takeSent().size(), 3);  // the three other rows
        EXPECT_TRUE(takeError());
        const QStringList labels{
            shown("标定BMC编号回应显示标签"), shown("标定累计工作时间回应显示标签"),
            shown("标定累计充电电量回应显示标签"), shown("标定累计放电电量回应显示标签")};
        // Exactly one label shows Error and the other three Wait, so a refused row does not stop
        // the other presses.
        EXPECT_EQ(labels.count(QStringLiteral("Error")), 1) << labels.join(u' ').toStdString();
        EXPECT_EQ(labels.count(WaitText), 3);
    }
}

TEST_F(FactoryWindowTest, OnlySixHexDigitsMakeAPrefixAndTheReasonIsToldOnce) {
    const struct {
        const char* file;
        const char* sent;  // nullptr: refused
    } cases[] = {
        {"09A030", "09A03002,00000000,FFFFFFFF"},
        {"09A030\n", "09A03002,00000000,FFFFFFFF"},
        {"09a0fe", "09A0FE02,00000000,FFFFFFFF"},
        {"09A03", nullptr},
        {"09A0300", nullptr},
        {"09A0G0", nullptr},
        {"\n", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        useFactoryText(QString::fromLatin1(test.file));
        pressWrite("标定累计工作时间按钮");
        EXPECT_EQ(takeSent(),
                  test.sent ? QStringList{QString::fromLatin1(test.sent)} : QStringList());
        // A refused prefix sends nothing, raises an error and shows Error on the row.
        EXPECT_EQ(takeError(), test.sent == nullptr);
        EXPECT_EQ(shown("标定累计工作时间回应显示标签"),
                  test.sent ? WaitText : QStringLiteral("Error"));
    }
    // Across every reopening and refused press, the monitor gets exactly one line naming
    // BMS_Factory.txt.
    const auto told = std::count_if(
        monitor.received.begin(), monitor.received.end(),
        [](const QString& line) { return line.startsWith(QStringLiteral("BMS_Factory.txt")); });
    EXPECT_EQ(told, 1) << monitor.received.join(u'\n').toStdString();
}

TEST_F(FactoryWindowTest, EverySequenceClampsTheStepDelayFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"50", "200"}, {"9999", "3000"}, {"abc", "200"}, {"700", "700"}, {"-5", "200"}};
    for (const auto& [typed, clamped] : cases) {
        SCOPED_TRACE(typed);
        type(Factory, "操作迟延时间编辑框", QString::fromLatin1(typed));
        press("预标定CCM模块按钮");  // refused for want of its preset, yet clamped
        EXPECT_EQ(shown("操作迟延时间编辑框"), QString::fromLatin1(clamped));
        // Deleting the message box dismisses it before the next case.
        delete presetMessage();
    }
}

TEST_F(FactoryWindowTest, OneClickSendsTheRowsOneDelayApartAndGoesOnAfterARefusedRow) {
    // The bad working time must be in the box when the run starts, since the run takes all texts
    // at its start.
    typeWorkingTime("12x");
    pressWrite("一键内部参数标定按钮");
    typeWorkingTime("5");  // the texts were taken at the start
    type(Factory, "编号1至3位编辑框", QStringLiteral("111"));
    EXPECT_TRUE(takeSent().isEmpty());
    // Nothing goes out before one full delay, and the first row goes out at exactly 500 ms.
    pass(kDelay - 1);
    EXPECT_TRUE(takeSent().isEmpty());
    pass(1);
    EXPECT_EQ(takeSent(), QStringList{"09A03000,3B9AC9FF,FFFFFFFF"});  // 999999999
    EXPECT_EQ(part<QProgressBar>(Factory, "sequenceProgressBar")->value(), 2);
    // The working-time step comes one delay later. It is refused on its own text, sends nothing
    // and shows Error, yet the run goes on.
    pass(kDelay);
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
    EXPECT_EQ(shown("标定累计工作时间回应显示标签"), QStringLiteral("Error"));
    pass(kDelay);
    // Energy rows left at 0 + 0.0 send two zero words, since 0.0 as a single is 00000000.
    EXPECT_EQ(takeSent(), QStringList{"09A03004,00000000,00000000"});
    pass(kDelay);
    EXPECT_EQ(takeSent(), QStringList{"09A03006,00000000,00000000"});
    // The run ends once its writes were answered.
    EXPECT_TRUE(factory->pauses().running());
    // Only the three sent rows are answered. The run notices on its next answer poll and names the
    // one refused step.
    for (const char* reply : {"09A13001", "09A13005", "09A13007"})
        receive(reply, "AA000000", "FFFFFFFF");
    pass(FactoryCalibrationWindow::kAnswerPollMs);
    EXPECT_FALSE(factory->pauses().running());
    EXPECT_EQ(shown(kStepLabel),
              QStringLiteral("一键内部参数标定：未完成，1 步未成功：标定 累计工作时间"));
}

// A write without answer, or refused by the BMC, makes its step a refused one.
TEST_F(FactoryWindowTest, OneClickCountsRowsWithoutAnswerOrRefusedAsRefused) {
    // The shortest answer deadline lets the unanswered row time out inside the test. That deadline
    // is waited out in real time with QTest::qWait, not with pass().
    window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
    pressWrite("一键内部参数标定按钮");
    for (int step = 0; step < 4; ++step) pass(kDelay);
    EXPECT_EQ(takeSent().size(), 4);
    receive("09A13001", "AA000000", "FFFFFFFF");
    // Working time is refused with status 55. Discharge energy, answering on 09A13007, never
    // replies.
    receive("09A13003", "55000000", "FFFFFFFF");
    receive("09A13005", "AA000000", "FFFFFFFF");
    // The last row never answers.
    QTest::qWait(UserSettings::kMinAnswerDeadlineMs + 100);
    // Waits up to 10 s for the request tracker to give up on the last write before the window
    // polls.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.requests().idle(); }, 10000));
    pass(FactoryCalibrationWindow::kAnswerPollMs);
    EXPECT_FALSE(factory->pauses().running());
    EXPECT_EQ(shown(kStepLabel), QStringLiteral("一键内部参数标定：未完成，2 步未成功：标定 "
                                                "累计工作时间、标定 累计放电电量"));
    // The accepted row still shows Done, though the run as a whole is incomplete.
    EXPECT_EQ(shown("标定BMC编号回应显示标签"), QStringLiteral("Done"));
}

TEST_F(FactoryWindowTest, ASecondSequenceIsRefusedWhileOneRuns) {
    pressWrite("一键内部参数标定按钮");
    pass(kDelay);
    takeSent();
    // Both presses during the run raise an error, and the preset does not start, so its label
    // stays at *.
    press("预置BMC参数组1按钮");
    press("一键内部参数标定按钮");
    EXPECT_TRUE(takeError());
    EXPECT_EQ(shown("已经预置BMC模块参数组提示标签"), QStringLiteral("*"));
    // The first run goes on unchanged: its three remaining rows go out once each.
    pass(3 * kDelay);
    EXPECT_EQ(takeSent().size(), 3);  // the first run's other rows, once
    acknowledgeEveryWrite();
    pass(FactoryCalibrationWindow::kAnswerPollMs);
    EXPECT_FALSE(factory->pauses().running());
}

TEST_F(FactoryWindowTest, ClosingTheWindowEndsItsSequence) {
    pressWrite("一键内部参数标定按钮");
    pass(kDelay);
    EXPECT_EQ(takeSent().size(), 1);
    // Closing the window during a run stops it. The reopened window sends nothing over ten delays.
    closeWindow(Factory);
    EXPECT_FALSE(window.windows().exists(Factory));
    // A new window starts with nothing running and its presets undone.
    factory = qobject_cast<FactoryCalibrationWindow*>(open(Factory));
    factory->pauses().useManualClock();
    pass(10 * kDelay);
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_FALSE(factory->pauses().running());
    EXPECT_EQ(shown("已经预置BMC模块参数组提示标签"), QStringLiteral("*"));
}

TEST_F(FactoryWindowTest, ClosingTheMainWindowEndsTheSequence) {
    press("预置BMC参数组1按钮");
    // QPointer turns null when the object is destroyed, so closing the main window deletes the
    // factory window along with its running preset.
    QPointer<FactoryCalibrationWindow> opened = factory;
    window.close();
    EXPECT_TRUE(opened.isNull());
}

TEST_F(FactoryWindowTest, TheBmcPresetFillsTheParameterPagesPageByPage) {
    auto* main = control<QTabWidget>("总选择夹");
    auto* pages = control<QTabWidget>("参数标定选择夹");
    // The preset switches the main tab to index 2 and the parameter pages to Signal, then selects
    // and fills one page per step.
    press("预置BMC参数组1按钮");
    EXPECT_EQ(shown("已经预置BMC模块参数组提示标签"), WaitText);
    EXPECT_EQ(main->currentIndex(), 2);
    EXPECT_EQ(pages->currentIndex(), int(factory::ParameterPage::Signal));
    EXPECT_EQ(control<QComboBox>("单信号充放电设置选择组合框")->currentIndex(), 0);
    pass(kDelay);  // "信号" selected again, then filled after a pause
    pass(kDelay);
    EXPECT_EQ(control<QComboBox>("单信号充放电设置选择组合框")->currentIndex(), 1);
    EXPECT_EQ(text("修改额定容量编辑框"), QString());
    pass(3 * kDelay);  // "特性" selected and filled, "整组设置" selected
    EXPECT_EQ(pages->currentIndex(), int(factory::ParameterPage::PackSet));
    EXPECT_EQ(text("修改额定容量编辑框"), QString());
    pass(kDelay);
    EXPECT_EQ(text("修改额定容量编辑框"), QStringLiteral("135"));
    // This leaves enough time for every step. The run ends on the cell-voltage page with its
    // values filled in.
    pass(100 * kDelay);
    EXPECT_FALSE(factory->pauses().running());
    EXPECT_EQ(shown("已经预置BMC模块参数组提示标签"), QStringLiteral("OK"));
    EXPECT_EQ(pages->currentIndex(), int(factory::ParameterPage::CellVoltage));
    EXPECT_EQ(control<QComboBox>("电池类型选择组合框")->currentIndex(), 2);
    EXPECT_EQ(text("极限低温保护设定编辑框"), QStringLiteral("-10"));
    EXPECT_EQ(text("电流传感器参数输入编辑框"), QStringLiteral("0.2666666"));
    EXPECT_EQ(text("开始均衡电压设定编辑框"), QStringLiteral("3200"));
    EXPECT_EQ(shown(kStepLabel), QStringLiteral("预置BMC参数组1：完成"));
    EXPECT_TRUE(takeSent().isEmpty());  // a preset only fills
}

TEST_F(FactoryWindowTest, APreCalibrationWaitsForItsPreset) {
    // Without its preset, each pre-calibration shows a message box and starts no run.
    press("预标定BMC模块按钮");
    QMessageBox* box = presetMessage();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("请先预置BMC参数组"));
    EXPECT_FALSE(factory->pauses().running());
    delete box;
    press("预标定CCM模块按钮");
    box = presetMessage();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("请先预置CCM参数组"));
    pass(100 * kDelay);
    EXPECT_TRUE(takeSent().isEmpty());
}

TEST_F(FactoryWindowTest, TheBmcPreCalibrationSavesWhatThePresetFilledIn) {
    // Running the preset to its end opens the gate for the BMC pre-calibration, which shows no
    // message.
    press("预置BMC参数组1按钮");
    pass(100 * kDelay);
    press("预标定BMC模块按钮");
    EXPECT_EQ(presetMessage(), nullptr);
    EXPECT_TRUE(takeSent().isEmpty());  // the page first
    pass(kDelay);
    // One save goes out per delay.
    EXPECT_EQ(takeSent().size(), 1);
    pass(200 * kDelay);
    auto* progress = part<QProgressBar>(Factory, "sequenceProgressBar");
    EXPECT_EQ(progress->value(), progress->maximum());

    // Every parameter row the sequence saved asks the BMC; the run ends with their answers.
    int saved = 0;
    // Each pressed button that saves a parameter row leaves that row's label at Wait until its
    // answer.
    for (const factory::PressedButton& pressed : factory::bmcPreCalibration())
        for (const auto table : allParameterTables())
            for (const ParameterRow& row : table) {
                if (!row.saveButton || qstrcmp(row.saveButton, pressed.button) != 0) continue;
                EXPECT_EQ(text(row.valueLabel), WaitText) << pressed.button;
                ++saved;
            }
    EXPECT_EQ(saved, int(factory::bmcPreCalibration().size()) - 3);  // but the calibrations
    EXPECT_TRUE(factory->pauses().running());
    // Acknowledging every recorded write lets the next answer poll end the run.
    acknowledgeEveryWrite();
    pass(FactoryCalibrationWindow::kAnswerPollMs);
    EXPECT_FALSE(factory->pauses().running());
    const QString outcome = shown(kStepLabel);
    EXPECT_TRUE(outcome.startsWith(QStringLiteral("预标定BMC模块：完成"))) << outcome.toStdString();
    // No answered parameter step is named among the unsuccessful ones.
    for (const factory::PressedButton& pressed : factory::bmcPreCalibration())
        if (parameterRowSavedBy(pressed.button))
            EXPECT_FALSE(outcome.contains(QString::fromUtf8(pressed.button))) << pressed.button;
}

TEST_F(FactoryWindowTest, TheCcmPresetAndPreCalibrationUseTheChargingPage) {
    // The CCM preset selects the GB/T charging page and its first sub-tab, and fills after one
    // delay.
    press("已预置CCM参数组1按钮1");
    EXPECT_EQ(control<QTabWidget>("参数标定选择夹")->currentIndex(),
              int(factory::ParameterPage::GbtCharging));
    EXPECT_EQ(control<QTabWidget>("国标充电设置项目选择夹")->currentIndex(), 0);
    EXPECT_EQ(shown("已经预置CCM模块参数组提示标签"), WaitText);
    pass(kDelay);
    EXPECT_EQ(shown("已经预置CCM模块参数组提示标签"), QStringLiteral("OK"));
    EXPECT_EQ(text("充电插座电流限制值设定编辑框"), QStringLiteral("6.5"));
    EXPECT_EQ(control<QComboBox>("充电插座温度传感器数量选择组合框")->currentIndex(), 2);
    // With the preset done, the CCM pre-calibration sends its rows and ends once they are
    // acknowledged.
    press("预标定CCM模块按钮");
    pass(20 * kDelay);
    EXPECT_FALSE(takeSent().isEmpty());
    acknowledgeEveryWrite();
    pass(FactoryCalibrationWindow::kAnswerPollMs);
    EXPECT_FALSE(factory->pauses().running());
    EXPECT_TRUE(shown(kStepLabel).startsWith(QStringLiteral("预标定CCM模块：完成")));
}

// A combo box of the main window that lacks the preset's item refuses its fill step: the preset
// says it is incomplete instead of "OK" (or "Wait"), and the pre-calibration stays closed until
// a preset fills the whole group.
TEST_F(FactoryWindowTest, APresetWithARefusedFillStepEndsIncompleteAndKeepsItsGateClosed) {
    struct Case {
        const char* preset;
        const char* combo;  // set to item 2 by the preset
        const char* label;
        const char* preCalibration;
        const char* refusedStep;
    };
    const Case cases[] = {
        {"预置BMC参数组1按钮", "电池类型选择组合框", "已经预置BMC模块参数组提示标签",
         "预标定BMC模块按钮", "填写 特性"},
        {"已预置CCM参数组1按钮1", "充电插座温度传感器数量选择组合框",
         "已经预置CCM模块参数组提示标签", "预标定CCM模块按钮", "填写 GB/T直流充电"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.preset);
        // The combo's items are kept, then cut to the first two, so the item at index 2 that the
        // preset selects is missing.
        auto* combo = control<QComboBox>(test.combo);
        const QStringList items = [combo] {
            QStringList all;
            for (int i = 0; i < combo->count(); ++i) all.append(combo->itemText(i));
            return all;
        }();
        ASSERT_GE(items.size(), 3);
        combo->clear();
        combo->addItems(items.first(2));

        // The refused fill step makes the preset end with 未完成 and names that step in the outcome.
        press(test.preset);
        pass(100 * kDelay);
        EXPECT_FALSE(factory->pauses().running());
        EXPECT_EQ(shown(test.label), QStringLiteral("未完成"));
        EXPECT_TRUE(
            shown(kStepLabel)
                .contains(QStringLiteral("1 步未成功：") + QString::fromUtf8(test.refusedStep)))
            << shown(kStepLabel).toStdString();
        // An incomplete preset keeps the pre-calibration closed: it shows its message box and
        // sends nothing.
        press(test.preCalibration);
        EXPECT_NE(presetMessage(), nullptr);
        delete presetMessage();
        pass(100 * kDelay);
        EXPECT_FALSE(factory->pauses().running());
        EXPECT_TRUE(takeSent().isEmpty());

        // With the item there again the preset fills the whole group.
        combo->clear();
        combo->addItems(items);
        press(test.preset);
        pass(100 * kDelay);
        EXPECT_EQ(shown(test.label), QStringLiteral("OK"));
    }
}

TEST_F(FactoryWindowTest, StoppingAPresetLeavesItUndone) {
    press("预置BMC参数组1按钮");
    // Stopping mid-run leaves the preset label at *, and the pre-calibration asks for its preset
    // again.
    pass(3 * kDelay);
    press("stopSequenceButton");
    EXPECT_FALSE(factory->pauses().running());
    EXPECT_EQ(shown("已经预置BMC模块参数组提示标签"), QStringLiteral("*"));
    EXPECT_EQ(shown(kStepLabel), QStringLiteral("预置BMC参数组1：已停止"));
    press("预标定BMC模块按钮");
    EXPECT_NE(presetMessage(), nullptr);
}

// The first factory write of the window's life waits for a yes: the values as they will be
// sent, a field still at its initial placeholder named; cancelled, nothing is written. A press
// that would write nothing is refused at once.
TEST_F(FactoryWindowTest, TheFirstWriteShowsItsValuesNamingPlaceholdersAndSendsNothingUntilYes) {
    struct Case {
        const char* button;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* line;  // nullptr: refused, not asked
    };
    // The default BMC number is 999999999 and the energies are 0 + 0.0. When every field still
    // holds its initial value, 仍是初始值 stands alone. When only some do, those are listed before it.
    const Case cases[] = {
        {"标定BMC编号按钮", {}, "标定 BMC编号：999999999（仍是初始值）"},
        {"标定BMC编号按钮",
         {{"编号1至3位编辑框", "100"}},
         "标定 BMC编号：100999999（999 999 仍是初始值）"},
        {"标定BMC编号按钮",
         {{"编号1至3位编辑框", "100"}, {"编号4至6位编辑框", "200"}, {"编号7至9位编辑框", "300"}},
         "标定 BMC编号：100200300"},
        {"标定累计工作时间按钮", {}, "标定 累计工作时间：0（仍是初始值）"},
        {"标定累计工作时间按钮", {{"标定累计工作时间编辑框", "36000"}}, "标定 累计工作时间：36000"},
        {"标定累计充电电量按钮", {}, "标定 累计充电电量：0 + 0.0（仍是初始值）"},
        {"标定累计充电电量按钮",
         {{"标定累计充电电量整数编辑框", "1500"}},
         "标定 累计充电电量：1500 + 0.0（0.0 仍是初始值）"},
        {"标定累计放电电量按钮",
         {{"标定累计放电电量整数编辑框", "7"}, {"标定累计放电电量浮点编辑框", "0.25"}},
         "标定 累计放电电量：7 + 0.25"},
        {"标定累计工作时间按钮", {{"标定累计工作时间编辑框", "12x"}}, nullptr},
        {"标定累计放电电量按钮", {{"标定累计放电电量浮点编辑框", "1.5"}}, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line ? test.line : test.typed.front().second);
        // A fresh window per case makes each press the window's first write.
        useFactoryText("09A030");
        for (const auto& [edit, text] : test.typed) type(Factory, edit, QString::fromUtf8(text));
        press(test.button);
        // A press whose row is refused raises its error at once without asking.
        if (!test.line) {
            EXPECT_FALSE(askingFirstWrite());
            EXPECT_TRUE(takeError());
            EXPECT_TRUE(takeSent().isEmpty());
            continue;
        }
        EXPECT_TRUE(askingFirstWrite());
        EXPECT_EQ(shown("firstWriteLabel"), QStringLiteral("第一次写入前，请核对将写入的值：\n") +
                                                QString::fromUtf8(test.line) +
                                                QStringLiteral("\n写入吗？"));
        EXPECT_TRUE(takeSent().isEmpty());
        // Cancelling hides the panel, sends nothing and raises no error.
        press("firstWriteCancelButton");
        EXPECT_FALSE(askingFirstWrite());
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_FALSE(takeError());
    }
}

// Asked once a window: the one-click lists every row; a box changed before the yes is asked
// about again; after the yes nothing is asked until the window is opened anew.
TEST_F(FactoryWindowTest, TheFirstWriteIsAskedOnceAWindowAndAgainWhenABoxChanged) {
    pressWrite("预置BMC参数组1按钮");  // a preset writes nothing: not asked
    EXPECT_FALSE(askingFirstWrite());
    pass(100 * kDelay);
    press("一键内部参数标定按钮");
    ASSERT_TRUE(askingFirstWrite());
    // The four rows are listed after the header line, each field still at its placeholder.
    const QStringList lines = shown("firstWriteLabel").split(u'\n');
    EXPECT_EQ(lines.mid(1, 4), (QStringList{"标定 BMC编号：999999999（仍是初始值）",
                                            "标定 累计工作时间：0（仍是初始值）",
                                            "标定 累计充电电量：0 + 0.0（仍是初始值）",
                                            "标定 累计放电电量：0 + 0.0（仍是初始值）"}));
    press("标定BMC编号按钮");  // a second write waits for nothing: refused, naming the first
    EXPECT_TRUE(takeError());
    // The working time changes while the question waits, so the yes asks again with the new value,
    // 43210, on the second row.
    typeWorkingTime("43210");
    press("firstWriteConfirmButton");
    EXPECT_TRUE(askingFirstWrite());
    EXPECT_EQ(shown("firstWriteLabel").split(u'\n').value(2),
              QStringLiteral("标定 累计工作时间：43210"));
    // The run does not advance while the question is up.
    pass(10 * kDelay);
    EXPECT_TRUE(takeSent().isEmpty());
    press("firstWriteConfirmButton");
    EXPECT_FALSE(askingFirstWrite());
    pass(4 * kDelay);
    // After the second yes all four rows go out, with 43210 sent as 0xA8CA.
    EXPECT_EQ(takeSent(),
              (QStringList{"09A03000,3B9AC9FF,FFFFFFFF", "09A03002,0000A8CA,FFFFFFFF",
                           "09A03004,00000000,00000000", "09A03006,00000000,00000000"}));
    acknowledgeEveryWrite();
    pass(FactoryCalibrationWindow::kAnswerPollMs);
    // After that yes, a later write in the same window goes out without the question.
    press("标定累计工作时间按钮");
    EXPECT_FALSE(askingFirstWrite());
    EXPECT_EQ(takeSent(), QStringList{"09A03002,0000A8CA,FFFFFFFF"});

    closeWindow(Factory);
    // A reopened window asks again before its first write.
    factory = qobject_cast<FactoryCalibrationWindow*>(open(Factory));
    press("标定累计工作时间按钮");
    EXPECT_TRUE(askingFirstWrite());
    EXPECT_TRUE(takeSent().isEmpty());
}

// The values last read are not what the pre-calibration leaves in the BMC: its own are. A
// threshold read above the limit it writes does not hold the limit back.
TEST_F(FactoryWindowTest, ThePreCalibrationComparesWithItsOwnValuesNotWithTheValuesLastRead) {
    // These values read from the BMC would clash with the limits the pre-calibration writes if it
    // compared against them.
    receive("09A10191", "0041FFFF", "FFFFFFFF");  // highest temperature limit: 65 °C
    receive("09A10191", "063CFFFF", "FFFFFFFF");  // discharge high temperature: 60 °C
    receive("09A10175", "0FA0FFFF", "FFFFFFFF");  // maximum cell voltage limit: 4000 mV
    receive("09A10181", "000F3CFF", "FFFFFFFF");  // stop charge voltage: 3900 mV
    press("预置BMC参数组1按钮");
    pass(100 * kDelay);
    press("预标定BMC模块按钮");
    // No question appears, neither before the run nor after it.
    EXPECT_TRUE(control<QFrame>("plausibilityPanel")->isHidden());
    pass(200 * kDelay);
    const QStringList sent = takeSent();
    EXPECT_TRUE(sent.contains(QStringLiteral("09A00192,0037FFFF,FFFFFFFF")));  // 55 °C
    EXPECT_TRUE(sent.contains(QStringLiteral("09A00176,0E74FFFF,FFFFFFFF")));  // 3700 mV
    EXPECT_TRUE(control<QFrame>("plausibilityPanel")->isHidden());
    acknowledgeEveryWrite();
    pass(FactoryCalibrationWindow::kAnswerPollMs);
    EXPECT_EQ(shown(kStepLabel), QStringLiteral("预标定BMC模块：完成"));
}

// Values of its own that pass each other's limits are asked about once, before the first
// write: cancelled nothing is written, confirmed every row goes out without another question.
TEST_F(FactoryWindowTest, APreCalibrationAsksOnceAboutItsOwnValuesBeforeItsFirstWrite) {
    press("预置BMC参数组1按钮");
    pass(100 * kDelay);
    typeMain("充电高温保护设定编辑框", "70");  // above the 55 °C limit written with it
    press("预标定BMC模块按钮");
    auto* panel = control<QFrame>("plausibilityPanel");
    ASSERT_FALSE(panel->isHidden());
    EXPECT_EQ(text("plausibilityLabel"),
              QStringLiteral("预标定BMC模块 将写入的值中：\n极限高温保护 55 °C 低于同时写入的 "
                             "充电高温保护 70 °C\n仍然保存吗？"));
    press("预置BMC参数组1按钮");  // nothing else starts meanwhile
    EXPECT_TRUE(takeError());
    // While the question waits, the run sends nothing at all.
    pass(200 * kDelay);
    EXPECT_TRUE(takeSent().isEmpty());
    pressMain("plausibilityCancelButton");
    EXPECT_EQ(shown(kStepLabel), QStringLiteral("预标定BMC模块：已取消"));
    pass(200 * kDelay);
    EXPECT_TRUE(takeSent().isEmpty());

    // A second attempt asks again. After the yes every row goes out without another question, with
    // 70 sent as 0x46.
    press("预标定BMC模块按钮");
    ASSERT_FALSE(panel->isHidden());
    pressMain("plausibilityConfirmButton");
    pass(200 * kDelay);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(takeSent().contains(QStringLiteral("09A00192,0246FFFF,FFFFFFFF")));  // 70 °C
    acknowledgeEveryWrite();
    pass(FactoryCalibrationWindow::kAnswerPollMs);
    EXPECT_EQ(shown(kStepLabel), QStringLiteral("预标定BMC模块：完成"));
}

// The main window asks one question at a time: a pre-calibration does not start while a save
// waits there, and the error notice names that row.
TEST_F(FactoryWindowTest, APreCalibrationDoesNotStartWhileASaveWaitsForItsAnswer) {
    // With the limit read as 55, saving 60 raises the main window's question, which stays open.
    receive("09A10191", "0037FFFF", "FFFFFFFF");  // highest temperature limit: 55 °C
    press("预置BMC参数组1按钮");
    pass(100 * kDelay);
    typeMain("充电高温保护设定编辑框", "60");
    pressMain("保存充电高温保护按钮");
    ASSERT_FALSE(control<QFrame>("plausibilityPanel")->isHidden());
    // The save's own error is taken so that the next check sees only the pre-calibration's.
    takeError();
    press("预标定BMC模块按钮");
    EXPECT_TRUE(window.errors().detail().startsWith(QStringLiteral("充电高温保护 仍在等待确认")))
        << window.errors().detail().toStdString();
    EXPECT_TRUE(takeError());
    pass(200 * kDelay);
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_FALSE(factory->pauses().running());

    // Once the save's question is cancelled and the value is below the limit, the pre-calibration
    // starts.
    pressMain("plausibilityCancelButton");
    typeMain("充电高温保护设定编辑框", "45");
    press("预标定BMC模块按钮");
    EXPECT_TRUE(factory->pauses().running());
    pass(kDelay);
    EXPECT_FALSE(takeSent().isEmpty());
}

// A row the pre-calibration does not send, for any reason, leaves it incomplete, named.
TEST_F(FactoryWindowTest, ARowThePreCalibrationDoesNotSendLeavesItIncomplete) {
    struct Case {
        const char* what;
        std::function<void()> meddle;  // after the sequence started
        const char* row;
    };
    const Case cases[] = {
        {"held back by the question, changed after it was asked",
         [this] { typeMain("充电高温保护设定编辑框", "70"); }, "充电高温保护"},
        {"refused by its own check", [this] { typeMain("放电低温保护设定编辑框", "abc"); },
         "放电低温保护"},
        {"a disabled button",
         [this] { control<QPushButton>("保存充电低温保护按钮")->setEnabled(false); },
         "充电低温保护"},
    };
    // Each case writes the same rows: no read-back of one case waits into the next.
    window.requests().setVerification(false);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case reopens the window, enables the button again and cancels any question left
        // open, so one case does not carry into the next.
        useFactoryText("09A030");
        control<QPushButton>("保存充电低温保护按钮")->setEnabled(true);
        pressMain("plausibilityCancelButton");
        press("预置BMC参数组1按钮");
        pass(100 * kDelay);
        press("预标定BMC模块按钮");
        // The change comes after the run has started, so the row fails only when its step comes.
        test.meddle();
        pass(200 * kDelay);
        acknowledgeEveryWrite();
        pass(FactoryCalibrationWindow::kAnswerPollMs);
        EXPECT_FALSE(factory->pauses().running());
        EXPECT_EQ(shown(kStepLabel), QStringLiteral("预标定BMC模块：未完成，1 步未成功：") +
                                         QString::fromUtf8(test.row));
        // Sends and errors are drained for the next case.
        takeSent();
        takeError();
    }
}

}  // namespace
}  // namespace bms
