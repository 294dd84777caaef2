// The answer deadline every request shares: "No answer" when it passes, late answers that
// complete no newer request, and what the observers of writes hear.

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "core/request_tracker.h"
#include "support/main_window_fixture.h"
#include "support/request_recorder.h"

namespace bms {
namespace {

class RequestTrackerTest : public test::MainWindowTest {
protected:
    RequestTrackerTest() : label(new QLabel(QStringLiteral("12"), &window)) {
        label->setObjectName(QStringLiteral("probeLabel"));
        requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
        requests().addObserver(&recorder);
    }
    ~RequestTrackerTest() override { requests().removeObserver(&recorder); }

    RequestTracker& requests() { return window.requests(); }
    // Lets the deadline of a request started now pass.
    // On a loaded machine the deadline's timer can fire after any fixed wait: wait for the
    // requests to end as well.
    void letDeadlinePass() {
        QTest::qWait(UserSettings::kMinAnswerDeadlineMs + 100);
        EXPECT_TRUE(QTest::qWaitFor([this] { return requests().idle(); }, 10000));
    }

    QLabel* label;
    test::RequestRecorder recorder;
};

TEST_F(RequestTrackerTest, TheDeadlineIsHeldToTheRangeOfTheSetting) {
    for (const auto& [asked, kept] :
         {std::pair{100, 500}, std::pair{500, 500}, std::pair{2000, 2000}, std::pair{30000, 30000},
          std::pair{60000, 30000}}) {
        requests().setDeadline(asked);
        EXPECT_EQ(requests().deadline(), kept) << asked;
    }
}

TEST_F(RequestTrackerTest, ARequestWithoutAnswerShowsNoAnswerInTheDisplayLanguage) {
    int calls = 0;
    requests().startRead(label, [&] { ++calls; });
    label->setText(QStringLiteral("Wait"));
    EXPECT_TRUE(requests().waiting(label));
    letDeadlinePass();
    EXPECT_EQ(label->text(), QStringLiteral("No answer"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(requests().waiting(label));
    EXPECT_TRUE(recorder.ended.isEmpty());  // a read is nobody's record

    control<QRadioButton>("简体中文单选框")->click();
    requests().startRead(label);
    letDeadlinePass();
    EXPECT_EQ(label->text(), QStringLiteral("无应答"));
}

TEST_F(RequestTrackerTest, AnAnswerInTimeCompletesItsRequestOnce) {
    requests().startRead(label);
    EXPECT_TRUE(requests().answer(label));
    EXPECT_FALSE(requests().answer(label));  // a second answer completes nothing
    letDeadlinePass();
    EXPECT_EQ(label->text(), QStringLiteral("12"));
}

TEST_F(RequestTrackerTest, ALateAnswerCompletesNoNewerRequest) {
    requests().startRead(label);
    letDeadlinePass();
    requests().startRead(label);             // asked again after "No answer"
    EXPECT_FALSE(requests().answer(label));  // the answer to the first request, late
    EXPECT_TRUE(requests().waiting(label));
    EXPECT_TRUE(requests().answer(label));  // the answer to the second

    // A request replaced while it still waits makes its own answer late as well.
    requests().startRead(label);
    requests().startRead(label);
    EXPECT_FALSE(requests().answer(label));
    EXPECT_TRUE(requests().answer(label));
}

TEST_F(RequestTrackerTest, ObserversHearOfEveryWriteAndHowItEnded) {
    requests().startWrite(label, QStringLiteral("3000"), "09A00182", "050BB8FF", "FFFFFFFF");
    ASSERT_EQ(recorder.sent.size(), 1);
    const SentRequest& sent = recorder.sent.first();
    EXPECT_EQ(sent.window, QStringLiteral("MainWindow"));
    EXPECT_EQ(sent.control, QStringLiteral("probeLabel"));
    EXPECT_EQ(sent.valueBefore, QStringLiteral("12"));
    EXPECT_EQ(sent.valueSent, QStringLiteral("3000"));
    EXPECT_EQ(sent.id, QByteArray("09A00182"));
    EXPECT_EQ(sent.word1, QByteArray("050BB8FF"));
    label->setText(QStringLiteral("Wait"));
    letDeadlinePass();
    ASSERT_EQ(recorder.ended.size(), 1);
    EXPECT_EQ(recorder.ended.first().outcome, RequestOutcome::NoAnswer);
    EXPECT_EQ(recorder.ended.first().value, QStringLiteral("No answer"));

    requests().report(label, RequestOutcome::ReadBack, QStringLiteral("3001"), false);
    ASSERT_EQ(recorder.ended.size(), 2);
    EXPECT_EQ(recorder.ended.last().outcome, RequestOutcome::ReadBack);
    EXPECT_FALSE(recorder.ended.last().matches);
}

TEST_F(RequestTrackerTest, AReadBackLeavesTheLabelAndALabelThatGoesTakesItsWaitAlong) {
    label->setText(QStringLiteral("Done"));
    int calls = 0;
    requests().startReadBack(label, [&] { ++calls; });
    letDeadlinePass();
    EXPECT_EQ(label->text(), QStringLiteral("Done"));
    EXPECT_EQ(calls, 1);

    requests().startRead(label, [&] { ++calls; });
    delete label;
    letDeadlinePass();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bms
