// Page "数据记录": every counter's read and clear through the real send and receive paths, the
// confirmation code, the acknowledgements, and the hints that name the code.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

#include "controls/control_index.h"
#include "monitor/fault_page.h"
#include "monitor/monitor_pages.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

// One row per counter. energy means the answer adds word 2's watt-hours to word 1 and shows three
// decimals. The four clear fields stay nullptr for totals, and the clear tests skip those rows.
struct Counter {
    const char* display;
    const char* readButton;
    const char* readRequest;
    const char* readAnswer;
    bool energy;
    // Subtotals only.
    const char* clearButton = nullptr;
    const char* confirmation = nullptr;
    const char* clearRequest = nullptr;
    const char* clearAnswer = nullptr;
};

// Request and answer ids differ in the fifth digit, 0 for requests and 1 for answers, with the
// answer one higher at the end: 09A00026 is answered by 09A10027, and clearing it sends 09A00028
// and expects 09A10029.
const Counter kCounters[] = {
    {"本次运行时间显示", "读本次运行时间按钮", "09A00022", "09A10023", false},
    {"BMS累计运行时间显示", "读BMS累计运行时间按钮", "09A00024", "09A10025", false},
    {"运行时间小计1显示", "读运行时间小计1按钮", "09A00026", "09A10027", false, "清时间小计1按钮",
     "清时间小计1确认码编辑框", "09A00028", "09A10029"},
    {"运行时间小计2显示", "读运行时间小计2按钮", "09A0002A", "09A1002B", false, "清时间小计2按钮",
     "清时间小计2确认码编辑框", "09A0002C", "09A1002D"},
    {"总累计充电电量显示", "读总累计充电电量按钮", "09A0002E", "09A1002F", true},
    {"充电电量小计1显示", "读充电电量小计1按钮", "09A00030", "09A10031", true,
     "清充电电量小计1按钮", "清充电电量小计1确认码编辑框", "09A00032", "09A10033"},
    {"充电电量小计2显示", "读充电电量小计2按钮", "09A00034", "09A10035", true,
     "清充电电量小计2按钮", "清充电电量小计2确认码编辑框", "09A00036", "09A10037"},
    {"总累计放电电量显示", "读总累计放电电量按钮", "09A00038", "09A10039", true},
    {"放电电量小计1显示", "读放电电量小计1按钮", "09A0003A", "09A1003B", true,
     "清放电电量小计1按钮", "清放电电量小计1确认码编辑框", "09A0003C", "09A1003D"},
    {"放电电量小计2显示", "读放电电量小计2按钮", "09A0003E", "09A1003F", true,
     "清放电电量小计2按钮", "清放电电量小计2确认码编辑框", "09A00040", "09A10041"},
};

class RecordsTest : public MainWindowTest {
protected:
    // Each test here starts connected over the serial link with BMC number 1, so a click sends its
    // line at once.
    RecordsTest() {
        useSerialLink();
        markConnected();
        control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("1"));
    }
    void receive(const char* id, const char* word1, const char* word2) {
        window.gateway().dispatchLine(QByteArray("T,00000001,7,") + id + ',' + word1 + ',' + word2 +
                                      ",\r\n");
    }
    // request("09A00022") gives "T,00000001,6,09A00022,FFFFFFFF,FFFFFFFF,\r\n".
    static QByteArray request(const char* id) {
        return QByteArray("T,00000001,6,") + id + ",FFFFFFFF,FFFFFFFF,\r\n";
    }
    // The code is entered before the click, since the click checks the edit's text.
    void clearWith(const Counter& counter, const char* code) {
        control<QLineEdit>(counter.confirmation)->setText(QString::fromUtf8(code));
        control<QPushButton>(counter.clearButton)->click();
    }
    // Every display label but `except` still shows its start value.
    void expectOthersUntouched(const Counter& except) {
        for (const Counter& other : kCounters) {
            // Compares addresses, so except must be an element of kCounters itself: a copy would
            // match no element and its own display would be checked as well.
            if (&other == &except) continue;
            EXPECT_EQ(text(other.display), QStringLiteral("*")) << other.display;
        }
    }
};

TEST_F(RecordsTest, ReadButtonsSendTheirRequestAndShowWait) {
    for (const Counter& counter : kCounters) {
        SCOPED_TRACE(counter.readButton);
        link.serial.clear();
        control<QPushButton>(counter.readButton)->click();
        EXPECT_EQ(link.serial, QList<QByteArray>{request(counter.readRequest)});
        EXPECT_EQ(text(counter.display), QStringLiteral("Wait"));
        // "*" is put back so this counter's "Wait" does not make expectOthersUntouched fail in
        // later rows.
        control<QLabel>(counter.display)->setText(QStringLiteral("*"));
    }
    EXPECT_FALSE(window.errors().isRaised());
}

// The same words go to every answer. Run times read only word 1 and show "411"; energies add word
// 2's 456.0 Wh as thousandths and show "411.456". Each display is reset afterwards so the next
// row's untouched check holds.
TEST_F(RecordsTest, AnswersFillTheirOwnLabelOnly) {
    for (const Counter& counter : kCounters) {
        SCOPED_TRACE(counter.readAnswer);
        // 411 and the single 456.0 Wh.
        receive(counter.readAnswer, "0000019B", "43E40000");
        EXPECT_EQ(text(counter.display),
                  counter.energy ? QStringLiteral("411.456") : QStringLiteral("411"));
        expectOthersUntouched(counter);
        control<QLabel>(counter.display)->setText(QStringLiteral("*"));
    }
}

// Run times are word 1 as an unsigned 32-bit count. Energies are word 1 plus word 2's watt-hours
// divided by 1000, rounded to three decimals: 123 + 456 Wh is "123.456", 0 + 0.5 Wh is "0.001",
// and 1 + 1000 Wh is "2.000".
TEST_F(RecordsTest, RunTimesAreUnsignedSecondsAndEnergiesAddTheWattHours) {
    struct Case {
        const char* id;
        const char* word1;
        const char* word2;
        const char* shown;
    };
    const Case cases[] = {
        {"09A10025", "FFFFFFFF", "00000000", "4294967295"},  // u32, not negative
        {"09A10023", "00000000", "FFFFFFFF", "0"},           // word 2 is not read
        {"09A1002F", "0000007B", "43E40000", "123.456"},
        {"09A10039", "00000000", "3F000000", "0.001"},  // 0.5 Wh rounds up
        {"09A10031", "00000001", "447A0000", "2.000"},  // a full 1000 Wh remainder
        {"09A1003F", "FFFFFFFF", "00000000", "4294967295.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        receive(c.id, c.word1, c.word2);
        // Looks up the counter by answer id so each case checks the right label; ASSERT_NE ends
        // the case if no row has that id.
        const Counter* counter = nullptr;
        for (const Counter& candidate : kCounters)
            if (QByteArray(candidate.readAnswer) == c.id) counter = &candidate;
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(text(counter->display), QString::fromUtf8(c.shown));
    }
}

// "411" is the accepted code. The click sends the clear request, empties the code edit and shows
// "Wait" until an acknowledgement arrives.
TEST_F(RecordsTest, ClearWithTheCodeSendsAndAnAcknowledgementShowsDone) {
    for (const Counter& counter : kCounters) {
        if (!counter.clearButton) continue;
        SCOPED_TRACE(counter.clearButton);
        link.serial.clear();
        clearWith(counter, "411");
        EXPECT_EQ(link.serial, QList<QByteArray>{request(counter.clearRequest)});
        EXPECT_EQ(text(counter.confirmation), QString());
        EXPECT_EQ(text(counter.display), QStringLiteral("Wait"));

        // Only AA in byte 0 acknowledges; any other status is a refusal with the error notice.
        receive(counter.clearAnswer, "AAFFFFFF", "FFFFFFFF");
        EXPECT_EQ(text(counter.display), QStringLiteral("Done"));
        EXPECT_FALSE(window.errors().isRaised());
        // "FFAAFFFF" has AA in byte 1, not byte 0, so it is refused as well. The notice is cleared
        // after each refusal so the next one must raise it again.
        for (const char* refusal : {"55FFFFFF", "FFAAFFFF"}) {
            receive(counter.clearAnswer, refusal, "FFFFFFFF");
            EXPECT_EQ(text(counter.display), QStringLiteral("Error")) << refusal;
            EXPECT_TRUE(window.errors().isRaised());
            window.errors().clear();
        }
        expectOthersUntouched(counter);
        control<QLabel>(counter.display)->setText(QStringLiteral("*"));
    }
}

// Only the exact text "411" passes; "123", a trailing space, an empty edit and full-width digits
// are all refused. On refusal nothing is sent, the message follows the checked language, the code
// stays in the edit and the display keeps "*".
TEST_F(RecordsTest, ClearWithoutTheCodeIsRefusedInTheDisplayLanguage) {
    struct Case {
        const char* code;
        const char* language;
        const char* message;
    };
    const Case cases[] = {
        {"123", "简体中文单选框", "请输入正确的确认码"},
        {"411 ", "简体中文单选框", "请输入正确的确认码"},
        {"", "英文单选框", "Please enter the correct confirmation code"},
        {"４１１", "英文单选框", "Please enter the correct confirmation code"},  // full width
    };
    for (const Counter& counter : kCounters) {
        if (!counter.clearButton) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(counter.clearButton) + " with '" + c.code + "'");
            control<QRadioButton>(c.language)->setChecked(true);
            link.serial.clear();
            // The link capture, the messages and the notice are emptied for each case so every
            // check sees only this click.
            monitor.received.clear();
            window.errors().clear();
            clearWith(counter, c.code);
            EXPECT_TRUE(link.serial.isEmpty());
            EXPECT_TRUE(window.errors().isRaised());
            EXPECT_EQ(monitor.received, QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(text(counter.confirmation), QString::fromUtf8(c.code));
            EXPECT_EQ(text(counter.display), QStringLiteral("*"));
        }
    }
}

constexpr const char* kClearHints[] = {"输入123确认提示标签1", "输入123确认提示标签2",
                                       "输入123确认提示标签3", "输入123确认提示标签4",
                                       "输入123确认提示标签5", "输入123确认提示标签6"};

// No label asks for another code than the one the checks want.
void expectEveryAskedCodeIs411(const ControlIndex& controls) {
    // Matches "输入", or "enter" in any case, then optional spaces and digits, and captures the
    // digits: "Clear:enter 411 and confirm" captures "411". A label with no such phrase adds no
    // check.
    static const QRegularExpression askedCode(QStringLiteral("(?:输入|enter) *(\\d+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Every label in the index is scanned, not only the hints, so any other caption naming a code
    // must name 411 too.
    for (QWidget* widget : controls.controls()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label) continue;
        for (const auto& match : askedCode.globalMatch(label->text()))
            EXPECT_EQ(match.captured(1), QStringLiteral("411"))
                << label->objectName().toStdString();
    }
}

// Builds both pages without a main window. The unique_ptr owns the records page, the control page
// is built into a widget on the stack, and each page gets its own ControlIndex.
TEST(ConfirmationHintsTest, FormsAskForTheCodeTheChecksWant) {
    const std::unique_ptr<QWidget> records(buildRecordsPage());
    const ControlIndex recordControls(records.get());
    for (const char* hint : kClearHints)
        EXPECT_EQ(recordControls.get<QLabel>(hint)->text(), QStringLiteral("清零：输入411并确认"));
    expectEveryAskedCodeIs411(recordControls);

    QWidget controlPage;
    buildControlPage(&controlPage);
    const ControlIndex pageControls(&controlPage);
    EXPECT_EQ(pageControls.get<QLabel>("重新尝试启动确认码提示标签")->text(),
              QStringLiteral("输入411用于确认操作"));
    expectEveryAskedCodeIs411(pageControls);
}

// Clicking a language button changes the hint captions at once. Both languages must name 411 in
// the clear hints, the retry hint and every other label of the whole window.
TEST_F(RecordsTest, HintsNameTheCodeInBothLanguages) {
    struct Language {
        const char* button;
        const char* clearHint;
        const char* retryHint;
    };
    const Language languages[] = {
        {"英文单选框", "Clear:enter 411 and confirm", "Enter 411 to confirm the operation"},
        {"简体中文单选框", "清零：输入411并确认", "输入411用于确认操作"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.button);
        control<QRadioButton>(language.button)->click();
        for (const char* hint : kClearHints)
            EXPECT_EQ(text(hint), QString::fromUtf8(language.clearHint)) << hint;
        EXPECT_EQ(text("重新尝试启动确认码提示标签"), QString::fromUtf8(language.retryHint));
        expectEveryAskedCodeIs411(window.controls());
    }
}

}  // namespace
}  // namespace bms
