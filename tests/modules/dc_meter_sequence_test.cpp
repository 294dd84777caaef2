// The DC meter's sub-total read and clear: timer-driven pauses on a test clock, one sequence
// at a time, the baseline built from the total the meter reported, halves of earlier reads
// that must not pair with new ones, and what happens when the total never comes or the window
// goes.

#include <QLineEdit>
#include <QPointer>

#include "core/codecs.h"
#include "modules/dc_meter_window.h"
#include "modules/module_window_fixture.h"
#include "monitor/confirmation_code.h"

namespace bms {
namespace {

constexpr WindowId Dc = WindowId::DcMeter;
const QStringList kForwardTotalReads{"09A210C0,34000008,00000000", "09A210C0,3400000C,00000000"};

class DcMeterSequenceTest : public test::ModuleWindowTest {
protected:
    DcMeterSequenceTest() {
        meter = qobject_cast<DcMeterWindow*>(open(Dc));
        meter->pauses().useManualClock();
    }
    QString shown(const char* name) { return partText(Dc, name); }
    void clearForward1(const char* code = "411") {
        type(Dc, "清除正向电能小计1确认码_编辑框", QString::fromUtf8(code));
        click(Dc, "清除正向电能小计1按钮");
    }
    void forwardTotal(const char* fraction, const char* whole) {
        receive("09A210D0", "34000008", fraction);
        receive("09A210D0", "3400000C", whole);
    }
    // Clears forward 1 against a total of 1234.5 kWh, which becomes its baseline.
    void clearForward1At1234Point5() {
        clearForward1();
        forwardTotal("43FA0000", "000004D2");
        pass(500);
        takeSent();
        receive("09A210D0", "B4000018", "43FA0000");
        receive("09A210D0", "B400001C", "000004D2");
    }
    void pass(int milliseconds) { meter->pauses().advance(milliseconds); }

    DcMeterWindow* meter = nullptr;
};

TEST_F(DcMeterSequenceTest, SubTotalReadAsksForTheTotalThenTheBaseline) {
    click(Dc, "读_正向电能小计1_按钮");
    EXPECT_EQ(takeSent(), kForwardTotalReads);
    EXPECT_EQ(shown("正向电能小计1_数值标签"), WaitText);
    EXPECT_EQ(shown("正向总电能数值标签"), WaitText);
    forwardTotal("43FA0000", "000004D2");
    pass(499);
    EXPECT_TRUE(takeSent().isEmpty());
    pass(1);
    EXPECT_EQ(takeSent(),
              (QStringList{"09A210C0,34000018,00000000", "09A210C0,3400001C,00000000"}));
    EXPECT_FALSE(meter->pauses().running());
    receive("09A210D0", "34000018", "00000000");
    receive("09A210D0", "3400001C", "000003E8");
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("234.500"));

    click(Dc, "读_反向电能小计2_按钮");
    pass(500);
    EXPECT_EQ(takeSent(),
              (QStringList{"09A210C0,34000010,00000000", "09A210C0,34000014,00000000",
                           "09A210C0,34000030,00000000", "09A210C0,34000034,00000000"}));
}

TEST_F(DcMeterSequenceTest, ClearWritesTheReportedTotalAsBaseline) {
    clearForward1();
    EXPECT_EQ(takeSent(), kForwardTotalReads);
    EXPECT_TRUE(shown("清除正向电能小计1确认码_编辑框").isEmpty());
    pass(1000);  // two pauses without a total
    EXPECT_TRUE(takeSent().isEmpty());
    forwardTotal("43FA0000", "000004D2");
    pass(500);
    EXPECT_EQ(takeSent(),
              (QStringList{"09A210C0,B4000018,43FA0000", "09A210C0,B400001C,000004D2"}));
    EXPECT_FALSE(meter->pauses().running());
    receive("09A210D0", "B4000018", "43FA0000");
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("Done"));
}

TEST_F(DcMeterSequenceTest, TinyAndHugeTotalsKeepTheirExactHalves) {
    struct Case {
        const char* fraction;
        const char* whole;
    };
    // 0.05 Wh (5e-05 kWh) once lost its exponent on the way through text.
    for (const Case& test : {Case{"3D4CCCCD", "00000000"}, Case{"447A0000", "FFFFFFFF"},
                             Case{"3F7FBE77", "000F4240"}}) {
        SCOPED_TRACE(test.fraction);
        clearForward1();
        takeSent();
        forwardTotal(test.fraction, test.whole);
        pass(500);
        EXPECT_EQ(
            takeSent(),
            (QStringList{QStringLiteral("09A210C0,B4000018,") + QLatin1StringView(test.fraction),
                         QStringLiteral("09A210C0,B400001C,") + QLatin1StringView(test.whole)}));
    }
}

TEST_F(DcMeterSequenceTest, WithoutATotalInTimeNothingIsWritten) {
    // A total known from before the clear is no answer to it.
    forwardTotal("00000000", "00000064");
    clearForward1();
    takeSent();
    pass(9 * 500);
    EXPECT_TRUE(meter->pauses().running());
    EXPECT_FALSE(takeError());
    pass(500);
    EXPECT_FALSE(meter->pauses().running());
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("*"));
    // Half a total is no total either.
    clearForward1();
    takeSent();
    receive("09A210D0", "3400000C", "00000064");
    pass(10 * 500);
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
}

TEST_F(DcMeterSequenceTest, EachHintNamesTheCodeItsClearAccepts) {
    struct Row {
        const char* hint;
        const char* confirmation;
        const char* clear;
    };
    for (const Row& row :
         {Row{"标签15", "清除正向电能小计1确认码_编辑框", "清除正向电能小计1按钮"},
          Row{"标签16", "清除反向电能小计1确认码_编辑框", "清除反向电能小计1按钮"},
          Row{"标签17", "清除正向电能小计2确认码_编辑框", "清除正向电能小计2按钮"},
          Row{"标签18", "清除反向电能小计2确认码_编辑框", "清除反向电能小计2按钮"}}) {
        SCOPED_TRACE(row.hint);
        EXPECT_TRUE(shown(row.hint).contains(ConfirmationCode)) << shown(row.hint).toStdString();
        type(Dc, row.confirmation, QStringLiteral("411"));
        click(Dc, row.clear);
        EXPECT_FALSE(takeError());
        EXPECT_EQ(takeSent().size(), 2);  // the total's two reads
        meter->pauses().cancel();
    }
}

// An earlier baseline read left only its whole half (1000 kWh). After the clear, the new
// baseline's fraction must not pair with it: that showed 1234.5 - 1000.5 = 234.000, and the
// new whole half then waited for a fraction that never came.
TEST_F(DcMeterSequenceTest, AClearLeavesNoHalfOfTheOldBaselineBehind) {
    forwardTotal("43FA0000", "000004D2");
    receive("09A210D0", "3400001C", "000003E8");
    clearForward1At1234Point5();
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("Done"));
    // The meter reports the new baseline, however it was asked for it.
    receive("09A210D0", "34000018", "43FA0000");
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("Done"));
    receive("09A210D0", "3400001C", "000004D2");
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("0.000"));
}

// Each read starts its pairs from clean half-marks: a half that an earlier read left (its other
// half lost) never completes a pair with a half of the new read.
TEST_F(DcMeterSequenceTest, ReadsStartFromCleanHalves) {
    // A plain total read: a fraction of 100 Wh left over, then the new whole half.
    forwardTotal("43FA0000", "000004D2");
    receive("09A210D0", "34000008", "42C80000");
    click(Dc, "读_正向总电能按钮");
    receive("09A210D0", "3400000C", "000004D3");
    EXPECT_EQ(shown("正向总电能数值标签"), WaitText);
    receive("09A210D0", "34000008", "43FA0000");
    EXPECT_EQ(shown("正向总电能数值标签"), QStringLiteral("1235.500"));

    // A sub-total read after a clear: the new baseline comes back in two halves.
    clearForward1At1234Point5();
    receive("09A210D0", "3400001C", "000003E8");  // a late half of an old read
    click(Dc, "读_正向电能小计1_按钮");
    takeSent();
    forwardTotal("43FA0000", "000004D2");
    pass(500);
    EXPECT_EQ(takeSent(),
              (QStringList{"09A210C0,34000018,00000000", "09A210C0,3400001C,00000000"}));
    receive("09A210D0", "34000018", "43FA0000");
    EXPECT_EQ(shown("正向电能小计1_数值标签"), WaitText);
    receive("09A210D0", "3400001C", "000004D2");
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("0.000"));
}

TEST_F(DcMeterSequenceTest, WrongConfirmationIsRefusedAndEmptied) {
    for (const char* code : {"0123", "411 ", "", "4110"}) {
        SCOPED_TRACE(code);
        clearForward1(code);
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_TRUE(takeError());
        EXPECT_TRUE(shown("清除正向电能小计1确认码_编辑框").isEmpty());
        EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("*"));
        EXPECT_FALSE(meter->pauses().running());
    }
}

TEST_F(DcMeterSequenceTest, WhileOneRunsOtherSequencesModuleChangesAndTotalSavesAreRefused) {
    clearForward1();
    takeSent();
    type(Dc, "清除反向电能小计1确认码_编辑框", QStringLiteral("411"));
    click(Dc, "清除反向电能小计1按钮");
    click(Dc, "读_正向电能小计2_按钮");
    click(Dc, "下一个模块编号按钮");
    click(Dc, "上一个编号按钮");
    type(Dc, "正向总电能编辑框", QStringLiteral("5"));
    part<QAbstractButton>(Dc, "更改出厂参数选择框")->click();
    click(Dc, "保存正向总电能按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
    EXPECT_EQ(shown("模块编号显示标签"), QStringLiteral("0"));
    EXPECT_EQ(shown("反向电能小计1_数值标签"), QStringLiteral("*"));

    // The running clear goes on for module 0.
    forwardTotal("00000000", "00000007");
    pass(500);
    EXPECT_EQ(takeSent(),
              (QStringList{"09A210C0,B4000018,00000000", "09A210C0,B400001C,00000007"}));
    click(Dc, "下一个模块编号按钮");
    EXPECT_EQ(shown("模块编号显示标签"), QStringLiteral("1"));
    EXPECT_FALSE(takeError());
}

TEST_F(DcMeterSequenceTest, ClosingTheWindowCancelsTheSequence) {
    clearForward1();
    takeSent();
    QPointer<DcMeterWindow> closing = meter;
    closing->close();
    EXPECT_FALSE(closing->pauses().running());
    EXPECT_TRUE(takeError());  // the clear did not happen
    delete closing;
    forwardTotal("00000000", "00000007");
    EXPECT_TRUE(takeSent().isEmpty());

    // Reopened, a clear starts afresh.
    meter = qobject_cast<DcMeterWindow*>(open(Dc));
    meter->pauses().useManualClock();
    clearForward1();
    EXPECT_EQ(takeSent(), kForwardTotalReads);
}

TEST_F(DcMeterSequenceTest, ClosingAfterAClearOrDuringAReadIsNoError) {
    clearForward1At1234Point5();
    click(Dc, "读_正向电能小计1_按钮");
    EXPECT_TRUE(meter->pauses().running());
    meter->close();
    EXPECT_FALSE(meter->pauses().running());
    EXPECT_FALSE(takeError());
}

}  // namespace
}  // namespace bms
