// The BIC calibration window: the requests for the BIC the main window shows, the limits of
// REF, cell and voltage, the replies, the copy and step buttons, and how it follows the main
// window's BIC browsing.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "accessories/bic_calibration_window.h"
#include "core/change_journal.h"
#include "core/codecs.h"
#include "core/request_tracker.h"
#include "core/settings_store.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

using bic_calibration::Request;

constexpr WindowId Bic = WindowId::BicCalibration;
// The one label that both the read and the two writes report into.
constexpr const char* kReference = "BIC基准电压显示标签";
constexpr const char* kReferenceEdit = "BIC基准电压设定编辑框";

// Builds the request expected for a BIC from the frame id and the first data word; the second word
// is always all F.
std::optional<Request> request(const char* id, const char* word1) {
    return Request{QString::fromLatin1(id), QString::fromLatin1(word1), QStringLiteral("FFFFFFFF")};
}

// Each case holds what a request builder made and the request expected, or nullopt where the input
// must be refused.
TEST(BicCalibrationRequests, WritesCarryTheMethodTheMillivoltsAndTheCell) {
    struct Case {
        const char* what;
        std::optional<Request> made;
        std::optional<Request> expected;
    };
    using namespace bic_calibration;
    // In the cases, the id's last byte is the BIC number (17 gives 11), and writes use a different
    // id from reads. A REF write carries 00, then the millivolts in hex (2500 as 09C4), then FF. A
    // cell calibration carries 01, then the millivolts (3300 as 0CE4), then the cell number less
    // one, so cell 16 gives 0F and cell 256 gives FF.
    const Case cases[] = {
        {"read", referenceRead(3), request("09A02C03", "FFFFFFFF")},
        {"REF 2500", referenceWrite(3, QStringLiteral("2500")), request("09A02E03", "0009C4FF")},
        {"REF lowest", referenceWrite(17, QStringLiteral("2400")), request("09A02E11", "000960FF")},
        {"REF highest", referenceWrite(1, QStringLiteral("2600")), request("09A02E01", "000A28FF")},
        {"REF below", referenceWrite(3, QStringLiteral("2399")), std::nullopt},
        {"REF above", referenceWrite(3, QStringLiteral("2601")), std::nullopt},
        {"REF wrapping", referenceWrite(3, QStringLiteral("4294969796")), std::nullopt},
        {"REF empty", referenceWrite(3, QString()), std::nullopt},
        {"REF decimal", referenceWrite(3, QStringLiteral("2500.5")), std::nullopt},
        {"cell 1", cellCalibration(3, QStringLiteral("1"), QStringLiteral("3300")),
         request("09A02E03", "010CE400")},
        {"cell 16", cellCalibration(3, QStringLiteral("16"), QStringLiteral("3300")),
         request("09A02E03", "010CE40F")},
        {"cell 256", cellCalibration(3, QStringLiteral("256"), QStringLiteral("65535")),
         request("09A02E03", "01FFFFFF")},
        {"cell 0", cellCalibration(3, QStringLiteral("0"), QStringLiteral("3300")), std::nullopt},
        {"cell 257", cellCalibration(3, QStringLiteral("257"), QStringLiteral("3300")),
         std::nullopt},
        {"voltage 0", cellCalibration(3, QStringLiteral("1"), QStringLiteral("0")), std::nullopt},
        {"voltage 65536", cellCalibration(3, QStringLiteral("1"), QStringLiteral("65536")),
         std::nullopt},
        {"voltage negative", cellCalibration(3, QStringLiteral("1"), QStringLiteral("-3300")),
         std::nullopt},
    };
    // Refusals follow the ranges: REF from 2400 to 2600, cells from 1 to 256, millivolts from 1 to
    // 65535, whole numbers only. 4294969796 is 2^32 plus 2500, so it must be refused even though
    // it wraps to an accepted value in 32 bits.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(test.made, test.expected);
    }
}

TEST(BicCalibrationRequests, CopyAndStepsKeepREFWithinItsLimits) {
    using namespace bic_calibration;
    // copiedReference gives the shown REF when it is a number from 2400 to 2600, and 2495 for
    // anything else, such as Wait, *, Done or 2601.
    const std::pair<const char*, const char*> copies[] = {
        {"2500", "2500"}, {"Wait", "2495"}, {"*", "2495"},
        {"Done", "2495"}, {"2601", "2495"}, {"2400", "2400"},
    };
    for (const auto& [shown, copied] : copies)
        EXPECT_EQ(copiedReference(QString::fromLatin1(shown)), QString::fromLatin1(copied))
            << shown;
    // steppedReference adds the delta to the typed value when that value is from 2400 to 2600, and
    // to 2495 otherwise. One step can therefore go one past a limit: 2600 + 1 gives 2601, while
    // 2601 + 1 restarts from 2495 and gives 2496, and an empty box also starts from 2495.
    const struct {
        const char* typed;
        int delta;
        const char* result;
    } steps[] = {
        {"", +1, "2496"},     {"2500", +1, "2501"}, {"2600", +1, "2601"},
        {"2601", +1, "2496"}, {"2400", -1, "2399"}, {"2399", -1, "2494"},
    };
    for (const auto& step : steps)
        EXPECT_EQ(steppedReference(QString::fromLatin1(step.typed), step.delta),
                  QString::fromLatin1(step.result))
            << step.typed << " " << step.delta;
}

class BicWindowTest : public test::ModuleWindowTest {
protected:
    // Sets a factory text before opening the BIC calibration window, and keeps the window for the
    // tests.
    BicWindowTest() {
        window.settings().useFactoryText(QStringLiteral("09A030"));
        bic = qobject_cast<BicCalibrationWindow*>(open(Bic));
    }
    // The text of a named control of the BIC window.
    QString shown(const char* name) { return partText(Bic, name); }
    // The main window shows this BIC and plans to read it next.
    void showBic(const char* number, const char* planned = nullptr) {
        // Writes the main window's two BIC number labels directly; with no planned number both
        // show the same BIC, which is the state in which writes go out.
        control<QLabel>("实时返回的BIC编号标签")->setText(QString::fromLatin1(number));
        control<QLabel>("计划读取的BIC编号标签")
            ->setText(QString::fromLatin1(planned ? planned : number));
    }

    BicCalibrationWindow* bic = nullptr;
};

// Before any BIC number is shown, every button sends nothing and raises an error, and the REF
// label stays at *. Once BIC 5 is shown, the same three clicks send one request each, addressed to
// 05, and the label turns to the waiting text.
TEST_F(BicWindowTest, RequestsGoToTheShownBicAndNothingWithoutOne) {
    type(Bic, kReferenceEdit, QStringLiteral("2500"));
    type(Bic, "BIC某节单体编号输入编辑框", QStringLiteral("2"));
    type(Bic, "BIC某节单体电压输入编辑框", QStringLiteral("3301"));
    const char* const buttons[] = {"读BIC基准电压按钮", "保存BIC基准电压按钮",
                                   "校准BIC某节单体电压按钮"};
    for (const char* button : buttons) click(Bic, button);
    EXPECT_TRUE(takeSent().isEmpty());  // "*": no BIC shown
    EXPECT_TRUE(takeError());
    EXPECT_EQ(shown(kReference), QStringLiteral("*"));

    showBic("5");
    for (const char* button : buttons) click(Bic, button);
    // The calibration of cell 2 at 3301 mV ends in 0CE5 and 01: the millivolts in hex, then the
    // cell number less one.
    EXPECT_EQ(takeSent(), (QStringList{"09A02C05,FFFFFFFF,FFFFFFFF", "09A02E05,0009C4FF,FFFFFFFF",
                                       "09A02E05,010CE501,FFFFFFFF"}));
    EXPECT_FALSE(takeError());
    EXPECT_EQ(shown(kReference), WaitText);
}

// A board about to be switched to is not the one on the screen: no write reaches it.
TEST_F(BicWindowTest, WritesWaitUntilTheShownBicIsThePlannedOne) {
    // With BIC 5 shown and 6 planned, both writes are held back with an error while the read still
    // goes to 5; once 6 is shown, a write goes to 6.
    showBic("5", "6");
    type(Bic, kReferenceEdit, QStringLiteral("2500"));
    type(Bic, "BIC某节单体编号输入编辑框", QStringLiteral("2"));
    type(Bic, "BIC某节单体电压输入编辑框", QStringLiteral("3301"));
    for (const char* write : {"保存BIC基准电压按钮", "校准BIC某节单体电压按钮"}) {
        click(Bic, write);
        EXPECT_TRUE(takeSent().isEmpty()) << write;
        EXPECT_TRUE(takeError()) << write;
    }
    click(Bic, "读BIC基准电压按钮");  // a read harms nothing
    EXPECT_EQ(takeSent(), QStringList{"09A02C05,FFFFFFFF,FFFFFFFF"});
    showBic("6");
    click(Bic, "保存BIC基准电压按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A02E06,0009C4FF,FFFFFFFF"});
}

TEST_F(BicWindowTest, OutsideFactoryModeNothingIsSentEvenWhenAScriptOpenedTheWindow) {
    // Clearing the factory text leaves factory mode: the window stays open, but neither the read
    // nor the write is sent, and an error is raised.
    window.settings().useFactoryText(QString());
    showBic("5");
    type(Bic, kReferenceEdit, QStringLiteral("2500"));
    click(Bic, "读BIC基准电压按钮");
    click(Bic, "保存BIC基准电压按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
    EXPECT_EQ(shown(kReference), QStringLiteral("*"));
}

TEST_F(BicWindowTest, AnOutOfRangeInputRaisesTheErrorAndLeavesTheLabel) {
    // 2700 is above REF's 2600 and cell 300 is above 256; the clicks send nothing, raise an error
    // and leave the label at *.
    showBic("2");
    type(Bic, kReferenceEdit, QStringLiteral("2700"));
    click(Bic, "保存BIC基准电压按钮");
    type(Bic, "BIC某节单体编号输入编辑框", QStringLiteral("300"));
    type(Bic, "BIC某节单体电压输入编辑框", QStringLiteral("3300"));
    click(Bic, "校准BIC某节单体电压按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
    EXPECT_EQ(shown(kReference), QStringLiteral("*"));
}

TEST_F(BicWindowTest, OnlyTheBoardAskedFillsTheLabel) {
    // A REF answer with no read pending leaves the label at *.
    receive("09A12D05", "09C40000", "FFFFFFFF");  // asked of no board
    EXPECT_EQ(shown(kReference), QStringLiteral("*"));
    showBic("5");
    click(Bic, "读BIC基准电压按钮");
    // After a read of BIC 5, an answer from BIC 7 keeps the label waiting; only BIC 5's answer
    // fills it, showing 2500.
    receive("09A12D07", "09C50000", "FFFFFFFF");  // another board's REF
    EXPECT_EQ(shown(kReference), WaitText);
    receive("09A12D05", "09C40000", "FFFFFFFF");
    EXPECT_EQ(shown(kReference), QStringLiteral("2500"));

    type(Bic, kReferenceEdit, QStringLiteral("2500"));
    click(Bic, "保存BIC基准电压按钮");
    takeError();
    // For the write, an acknowledgement from BIC 7 is ignored; BIC 5's 55 status then shows Error
    // and raises an error, and its AA status shows Done.
    receive("09A12F07", "AAFFFFFF", "FFFFFFFF");
    EXPECT_EQ(shown(kReference), WaitText);
    receive("09A12F05", "55FFFFFF", "FFFFFFFF");  // refused
    EXPECT_EQ(shown(kReference), QStringLiteral("Error"));
    EXPECT_TRUE(takeError());
    receive("09A12F05", "AAFFFFFF", "FFFFFFFF");
    EXPECT_EQ(shown(kReference), QStringLiteral("Done"));
    // Copying Done falls back to 2495; one increase then gives 2496, and two decreases give 2494.
    click(Bic, "复制BIC基准电压按钮");
    EXPECT_EQ(shown(kReferenceEdit), QStringLiteral("2495"));
    click(Bic, "增加BIC基准电压按钮");
    EXPECT_EQ(shown(kReferenceEdit), QStringLiteral("2496"));
    click(Bic, "减少BIC基准电压按钮");
    click(Bic, "减少BIC基准电压按钮");
    EXPECT_EQ(shown(kReferenceEdit), QStringLiteral("2494"));
}

// Both writes of the window fill one label: each is recorded with the outcome the label shows.
TEST_F(BicWindowTest, EachWriteIsRecordedWithTheOutcomeItShows) {
    // Each case clicks one write, answers it from BIC 5 with AA or 55, and then checks the label,
    // that the label still holds after the deadline, and the last journal entry: the REF label as
    // its control, the outcome, and the label's text as the outcome value.
    struct Case {
        const char* button;
        const char* status;
        const char* shown;
        RequestOutcome outcome;
    };
    const Case cases[] = {
        {"保存BIC基准电压按钮", "AAFFFFFF", "Done", RequestOutcome::Done},
        {"保存BIC基准电压按钮", "55FFFFFF", "Error", RequestOutcome::Refused},
        {"校准BIC某节单体电压按钮", "AAFFFFFF", "Done", RequestOutcome::Done},
        {"校准BIC某节单体电压按钮", "55FFFFFF", "Error", RequestOutcome::Refused},
    };
    showBic("5");
    type(Bic, kReferenceEdit, QStringLiteral("2500"));
    type(Bic, "BIC某节单体编号输入编辑框", QStringLiteral("2"));
    type(Bic, "BIC某节单体电压输入编辑框", QStringLiteral("3301"));
    // The shortest deadline the settings allow keeps the wait after each answer short.
    window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.status);
        click(Bic, c.button);
        ASSERT_EQ(takeSent().size(), 1);
        receive("09A12F05", c.status, "FFFFFFFF");
        EXPECT_EQ(shown(kReference), QString::fromUtf8(c.shown));
        // The deadline passing afterwards changes nothing.
        QTest::qWait(UserSettings::kMinAnswerDeadlineMs + 100);
        EXPECT_EQ(shown(kReference), QString::fromUtf8(c.shown));
        const JournalEntry& entry = window.journal().entries().back();
        EXPECT_EQ(entry.control, QString::fromUtf8(kReference));
        EXPECT_EQ(entry.outcome, c.outcome);
        EXPECT_EQ(entry.outcomeValue, QString::fromUtf8(c.shown));
    }
}

// The window's reads and writes fill one label: a REF answers only a read and an
// acknowledgement only a write, so that a stray answer of the other kind leaves the request
// waiting for its own, and a refused write is still recorded refused.
TEST_F(BicWindowTest, AnAnswerOfTheOtherKindCompletesNothing) {
    // Each case first sends a stray answer of the other kind, which must leave the label's request
    // waiting, and then the request's own answer, which ends the wait; a write adds one journal
    // entry with its outcome, and a read adds none.
    struct Case {
        const char* button;
        const char* strayId;
        const char* strayWord1;
        const char* ownId;
        const char* ownWord1;
        const char* shown;
        std::optional<RequestOutcome> outcome;
    };
    const Case cases[] = {
        {"保存BIC基准电压按钮", "09A12D05", "09C40000", "09A12F05", "55FFFFFF", "Error",
         RequestOutcome::Refused},
        {"校准BIC某节单体电压按钮", "09A12D05", "09C40000", "09A12F05", "AAFFFFFF", "Done",
         RequestOutcome::Done},
        {"读BIC基准电压按钮", "09A12F05", "AAFFFFFF", "09A12D05", "09C40000", "2500", std::nullopt},
    };
    showBic("5");
    type(Bic, kReferenceEdit, QStringLiteral("2500"));
    type(Bic, "BIC某节单体编号输入编辑框", QStringLiteral("2"));
    type(Bic, "BIC某节单体电压输入编辑框", QStringLiteral("3301"));
    auto* label = part<QLabel>(Bic, kReference);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::size_t entries = window.journal().entries().size();
        click(Bic, c.button);
        receive(c.strayId, c.strayWord1, "FFFFFFFF");
        EXPECT_TRUE(window.requests().waiting(label));
        receive(c.ownId, c.ownWord1, "FFFFFFFF");
        EXPECT_FALSE(window.requests().waiting(label));
        EXPECT_EQ(shown(kReference), QString::fromUtf8(c.shown));
        if (!c.outcome) {
            EXPECT_EQ(window.journal().entries().size(), entries);  // a read is not recorded
            continue;
        }
        ASSERT_EQ(window.journal().entries().size(), entries + 1);
        EXPECT_EQ(window.journal().entries().back().outcome, c.outcome);
    }
    // Takes the error raised by the refused write of the first case, which the loop does not
    // check.
    takeError();
}

TEST_F(BicWindowTest, ItMirrorsAndBrowsesTheMainWindowsBics) {
    // While the window is open, its sync timer runs at kSyncPeriodMs and copies the main window's
    // BIC numbers into the window's own labels; qWaitFor polls until the planned 6 appears or its
    // default timeout passes.
    EXPECT_EQ(bic->syncTimer().period(), BicCalibrationWindow::kSyncPeriodMs);
    showBic("4");
    control<QLabel>("计划读取的BIC编号标签")->setText(QStringLiteral("6"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("计划读取的BIC编号标签") == "6"; }));
    EXPECT_EQ(shown("实时返回的BIC编号标签"), QStringLiteral("4"));

    // Cell reading is refused until the BMC told its BIC count.
    control<QTabWidget>("总选择夹")->setCurrentIndex(2);
    click(Bic, "切换至BIC单体查看按钮");
    // The refused switch still brings both of the main window's tab widgets to their first pages,
    // here from page 2, but leaves cell reading off.
    EXPECT_EQ(control<QTabWidget>("总选择夹")->currentIndex(), 0);
    EXPECT_EQ(control<QTabWidget>("运行信息选择夹")->currentIndex(), 0);
    EXPECT_FALSE(control<QCheckBox>("读取单体信息选择框")->isChecked());
    dispatch("T,00000001,7,09A10101,03FFFFFF,FFFFFFFF,\r\n");  // three BICs installed
    // Once the BIC count has arrived, the switch turns cell reading on and plans BIC 1.
    click(Bic, "切换至BIC单体查看按钮");
    EXPECT_TRUE(control<QCheckBox>("读取单体信息选择框")->isChecked());
    EXPECT_EQ(text("计划读取的BIC编号标签"), QStringLiteral("1"));
    // Three steps forward from BIC 1 end at 3, the count given, and one step back gives 2.
    click(Bic, "下一个BIC按钮");
    click(Bic, "下一个BIC按钮");
    click(Bic, "下一个BIC按钮");
    EXPECT_EQ(text("计划读取的BIC编号标签"), QStringLiteral("3"));
    click(Bic, "上一个BIC按钮");
    EXPECT_EQ(text("计划读取的BIC编号标签"), QStringLiteral("2"));

    // After the window closes, its timer's period reads 0.
    bic->close();
    EXPECT_EQ(bic->syncTimer().period(), 0);
}

}  // namespace
}  // namespace bms
