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

// Every combo box of the parameter pages follows a read: an answer holding the value that a
// Save of item i writes picks item i again, whatever the box showed before.
TEST_F(AnswerOutcomeTest, EveryComboBoxFollowsTheValueRead) {
    window.requests().setVerification(false);
    int combos = 0;
    forEachRow([&](const ParameterRow& row) {
        if (row.items.empty() || !row.block->readAnswer || !row.saveButton) return;
        ++combos;
        auto* combo = control<QComboBox>(row.editor);
        for (int item = 0; item < int(row.items.size()); ++item) {
            SCOPED_TRACE(testing::Message() << row.editor << " item " << item);
            const std::optional<FrameWords> words =
                saveWords(row, {QString::fromUtf8(row.items[std::size_t(item)]), item});
            ASSERT_TRUE(words);
            combo->setCurrentIndex(item == 0 ? 1 : 0);
            receive(row.block->readAnswer, words->word1.toLatin1(), words->word2.toLatin1());
            EXPECT_EQ(combo->currentIndex(), item);
        }
    });
    // The yes/no switches, the battery type and the charging module's two lists.
    EXPECT_GE(combos, 4);
}

// A value that no item saves, shown as "未设置" or as its number, leaves no item chosen, so that
// a Save refuses rather than writes an item the BMC does not hold.
TEST_F(AnswerOutcomeTest, AComboBoxShowsNoItemForAValueNoneOfItsItemsSaves) {
    window.requests().setVerification(false);
    struct Case {
        const char* combo;
        const char* answer;
        const char* word1;
        const char* save;
    };
    const Case cases[] = {
        {"测量电流值来源选择组合框", "09A1FA11", "0003FFFF", "保存测量电流值来源按钮"},
        {"充电插座温度传感器数量选择组合框", "09A1FA11", "0403FFFF",
         "保存充电插座温度传感器数量按钮"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        control<QComboBox>(c.combo)->setCurrentIndex(1);
        receive(c.answer, c.word1);
        EXPECT_EQ(control<QComboBox>(c.combo)->currentIndex(), -1);
        window.errors().clear();
        press(c.save);
        EXPECT_TRUE(window.errors().isRaised());
        EXPECT_TRUE(takeSent().isEmpty());
    }
}

// A one-decimal row holds what was typed to the last bit of its single: the read-back compares
// the words, so 380.34 kept in place of 380.26 differs although both show as 380.3, and the
// editor keeps the value typed rather than its rounded display.
TEST_F(AnswerOutcomeTest, AReadBackComparesTheWordsNotTheRoundedDisplay) {
    struct Case {
        const char* typed;
        const char* held;  // word 2 read back
        const char* readBack;
        bool matches;
    };
    const Case cases[] = {
        {"380.26", "43BE2148", "380.26", true},
        {"380.26", "43BE2B85", "380.34", false},
        {"51.2", "424CCCCD", "51.2", true},
        {"51.2", "424CCCCE", "51.200005", false},
    };
    auto* label = control<QLabel>("额定总电压显示标签");
    auto* edit = control<QLineEdit>("修改额定总电压编辑框");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " read back as " << c.held);
        type("修改额定总电压编辑框", c.typed);
        press("保存额定总电压按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(
                                  "09A00132", "01FFFFFF",
                                  floatToHex8(QString::fromLatin1(c.typed)).toLatin1())});
        window.errors().clear();
        receive("09A10133", "01AAFFFF");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00130", "01FFFFFF", "FFFFFFFF")});
        receive("09A10131", "01FFFFFF", c.held);
        EXPECT_EQ(label->text(), "Done");
        EXPECT_EQ(label->toolTip(),
                  QStringLiteral("Read back: ") + QString::fromLatin1(c.readBack));
        EXPECT_EQ(colourOf(label, ColourRole::Text) == colour::Red, !c.matches);
        EXPECT_EQ(window.errors().isRaised(), !c.matches);
        // A Save now writes what the BMC holds: the value typed when it kept it.
        if (c.matches) EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(saveWords(packRows()[1], {edit->text()})->word2, QString::fromLatin1(c.held));
    }

    // A plain read shows the row's decimals; the editor gets the value as the BMC holds it.
    press("读取额定总电压按钮");
    takeSent();
    receive("09A10131", "01FFFFFF", "43BE2148");
    EXPECT_EQ(label->text(), "380.3");
    EXPECT_EQ(edit->text(), "380.26");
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
