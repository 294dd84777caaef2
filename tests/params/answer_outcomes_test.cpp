// What becomes of every parameter request: "No answer" when its deadline passes, "Error" for a
// refusal on every row, late answers, the editor following a read, and the read-back after a
// save.

#include <QCheckBox>
#include <QTest>

#include "controls/colours.h"
#include "core/change_journal.h"
#include "core/request_tracker.h"
#include "parameter_fixture.h"
#include "params/parameter_coding.h"
#include "params/parameter_engine.h"
#include "support/request_recorder.h"

namespace bms {
namespace {

using test::requestLine;

class AnswerOutcomeTest : public test::ParameterPageTest {
protected:
    AnswerOutcomeTest() : engine(*window.findChild<ParameterEngine*>()) {
        window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
    }
    // On a loaded machine a deadline's timer can fire after any fixed wait: wait for every
    // request to end as well.
    void letDeadlinePass() {
        QTest::qWait(UserSettings::kMinAnswerDeadlineMs + 100);
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.requests().idle(); }, 10000));
    }
    // Every row of every parameter page.
    template <class Test>
    void forEachRow(Test test) {
        for (std::span<const ParameterRow> table : allParameterTables())
            for (const ParameterRow& row : table) test(row);
    }

    ParameterEngine& engine;
};

TEST_F(AnswerOutcomeTest, EveryRowWithoutAnswerShowsNoAnswer) {
    int rows = 0;
    forEachRow([&](const ParameterRow& row) {
        if (!row.block->readRequest) return;
        engine.read(row);
        ++rows;
    });
    EXPECT_EQ(takeSent().size(), rows);
    letDeadlinePass();
    forEachRow([&](const ParameterRow& row) {
        if (row.block->readRequest) EXPECT_EQ(text(row.valueLabel), "No answer") << row.valueLabel;
    });
}

// A refusal names its row as an acknowledgement does; only the status differs.
TEST_F(AnswerOutcomeTest, EveryRefusedWriteShowsErrorAndRaisesTheNotice) {
    forEachRow([&](const ParameterRow& row) {
        if (!row.block->writeRequest || !row.block->writeAnswer) return;
        SCOPED_TRACE(row.valueLabel);
        engine.send(row, readWords(row));
        window.errors().clear();
        const QByteArray refusal = row.selector ? QByteArray(row.selector) + "55FFFF" : "55FFFFFF";
        receive(row.block->writeAnswer, refusal);
        EXPECT_EQ(text(row.valueLabel), "Error");
        EXPECT_TRUE(window.errors().isRaised());
    });
}

TEST_F(AnswerOutcomeTest, ALateAnswerIsShownButTheNewerRequestStillWaits) {
    press("读充电终止电压按钮");
    letDeadlinePass();
    EXPECT_EQ(text("充电终止电压显示标签"), "No answer");
    press("读充电终止电压按钮");
    receive("09A10181", "000E10FF");  // the first request's answer: 3600 mV
    EXPECT_EQ(text("充电终止电压显示标签"), "3600");
    EXPECT_TRUE(window.requests().waiting(control<QLabel>("充电终止电压显示标签")));
    letDeadlinePass();
    EXPECT_EQ(text("充电终止电压显示标签"), "No answer");
}

TEST_F(AnswerOutcomeTest, TheEditorFollowsAReadUnlessTheEngineerChangedIt) {
    window.requests().setVerification(false);
    auto* buzzer = control<QComboBox>("是否打开蜂鸣器选择组合框");
    EXPECT_EQ(buzzer->currentText(), "NO");
    receive("09A10161", "0501FFFF");
    EXPECT_EQ(buzzer->currentText(), "YES");  // a Save now writes back what was read

    // The engineer's choice stands against a read until it was saved.
    buzzer->setCurrentIndex(0);
    emit buzzer->activated(0);
    receive("09A10161", "0501FFFF");
    EXPECT_EQ(text("是否打开蜂鸣器显示标签"), "YES");
    EXPECT_EQ(buzzer->currentText(), "NO");
    press("保存是否打开蜂鸣器按钮");
    receive("09A10161", "0501FFFF");
    EXPECT_EQ(buzzer->currentText(), "YES");

    auto* voltage = control<QLineEdit>("充电终止电压设定编辑框");
    receive("09A10181", "000E10FF");
    EXPECT_EQ(voltage->text(), "3600");
    voltage->clear();
    QTest::keyClicks(voltage, "3550");
    receive("09A10181", "000E10FF");
    EXPECT_EQ(voltage->text(), "3550");
}

TEST_F(AnswerOutcomeTest, ASaveIsReadBackAndComparedAsTheRowShowsValues) {
    type("修改额定容量编辑框", "3.3");
    press("保存额定容量按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00132", "00FFFFFF", "40533333")});
    receive("09A10133", "00AAFFFF");
    EXPECT_EQ(text("额定容量Ah显示标签"), "Done");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00130", "00FFFFFF", "FFFFFFFF")});
    auto* label = control<QLabel>("额定容量Ah显示标签");

    window.errors().clear();
    receive("09A10131", "00FFFFFF", "40533333");  // 3.3 shows as 3.300: the same value
    EXPECT_EQ(text("额定容量Ah显示标签"), "Done");
    EXPECT_EQ(label->toolTip(), "Read back: 3.300");
    EXPECT_NE(colourOf(label, ColourRole::Text), colour::Red);
    EXPECT_FALSE(window.errors().isRaised());

    press("保存额定容量按钮");
    receive("09A10133", "00AAFFFF");
    takeSent();
    receive("09A10131", "00FFFFFF", "4059999A");  // 3.4 kept in place of 3.3
    EXPECT_EQ(text("额定容量Ah显示标签"), "Done");
    EXPECT_EQ(label->toolTip(), "Read back: 3.400");
    EXPECT_EQ(colourOf(label, ColourRole::Text), colour::Red);
    EXPECT_TRUE(window.errors().isRaised());

    // A new request clears what the last read-back said; with verification off none is sent.
    control<QCheckBox>("verifyAfterSaveCheckBox")->setChecked(false);
    press("保存额定容量按钮");
    EXPECT_TRUE(label->toolTip().isEmpty());
    EXPECT_NE(colourOf(label, ColourRole::Text), colour::Red);
    receive("09A10133", "00AAFFFF");
    EXPECT_EQ(takeSent().size(), 1);  // the save alone
}

// A read-back the BMC does not answer proves nothing either way: not red, no error notice, and
// recorded as a read-back without answer, for a row of a selector block and a single-parameter
// row alike.
TEST_F(AnswerOutcomeTest, AReadBackWithoutAnswerIsNoAnswerAndNoMismatch) {
    struct Case {
        const char* edit;
        const char* typed;
        const char* save;
        const char* label;
        const char* acknowledgement;
        const char* acknowledged;
    };
    const Case cases[] = {
        {"修改额定容量编辑框", "3.3", "保存额定容量按钮", "额定容量Ah显示标签", "09A10133",
         "00AAFFFF"},
        {"安装BIC数量设定编辑框", "3", "保存安装BIC数量按钮", "参数标定界面安装BIC数量显示标签",
         "09A10103", "AAFFFFFF"},
    };
    test::RequestRecorder recorder;
    window.requests().addObserver(&recorder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        recorder.ended.clear();
        type(c.edit, c.typed);
        press(c.save);
        receive(c.acknowledgement, c.acknowledged);
        EXPECT_EQ(takeSent().size(), 2);  // the save and its read-back, which stays silent
        window.errors().clear();
        letDeadlinePass();
        auto* label = control<QLabel>(c.label);
        EXPECT_EQ(label->text(), "Done");
        EXPECT_EQ(label->toolTip(), "Read back: No answer");
        EXPECT_NE(colourOf(label, ColourRole::Text), colour::Red);
        EXPECT_FALSE(window.errors().isRaised());
        ASSERT_EQ(recorder.ended.size(), 2);
        EXPECT_EQ(recorder.ended[0].outcome, RequestOutcome::Done);
        EXPECT_EQ(recorder.ended[1].outcome, RequestOutcome::ReadBackNoAnswer);
        const JournalEntry& entry = window.journal().entries().back();
        EXPECT_EQ(entry.control, QString::fromUtf8(c.label));
        EXPECT_EQ(entry.outcome, RequestOutcome::Done);
        EXPECT_FALSE(entry.readBackAnswered);
    }
    window.requests().removeObserver(&recorder);
}

TEST_F(AnswerOutcomeTest, ReadBacksGoOneAtATime) {
    type("修改额定容量编辑框", "100");
    press("保存额定容量按钮");
    type("修改额定总电压编辑框", "51.2");
    press("保存额定总电压按钮");
    takeSent();
    receive("09A10133", "00AAFFFF");
    receive("09A10133", "01AAFFFF");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00130", "00FFFFFF", "FFFFFFFF")});
    receive("09A10131", "00FFFFFF", "42C80000");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00130", "01FFFFFF", "FFFFFFFF")});
    receive("09A10131", "01FFFFFF", "424CCCCD");
    EXPECT_EQ(control<QLabel>("额定总电压显示标签")->toolTip(), "Read back: 51.2");
}

}  // namespace
}  // namespace bms
