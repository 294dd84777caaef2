// Page "BIC": the installed count and what it drives on the running page, the thermistor type,
// the per-BIC registers with their run-time identifiers, the channel masks, and the rows that
// have no frames.

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "controls/colours.h"
#include "controls/form_state.h"
#include "core/request_tracker.h"
#include "params/parameter_fixture.h"
#include "support/request_recorder.h"

namespace bms {
namespace {

using test::ParameterPageTest;
using test::requestLine;

// Fixture for the BIC page. It adds helpers to reach a numbered channel box, the address tick box,
// and a way to aim register requests at one board.
class BicPageTest : public ParameterPageTest {
protected:
    // Builds the box name from the prefix and the decimal channel number, so channel 3 of
    // "电压通道写入选择框" is "电压通道写入选择框3".
    QCheckBox* box(const char* prefix, int channel) {
        return window.controls().get<QCheckBox>(QString::fromUtf8(prefix) +
                                                QString::number(channel));
    }
    QCheckBox* addressed() { return control<QCheckBox>("指定BIC地址选择框"); }
    // Clicking toggles the box, so it is clicked only while unticked. A second target() call keeps
    // the box ticked and only retypes the address, which the "5 to 7 and back" case depends on.
    void target(const char* address) {
        if (!addressed()->isChecked()) addressed()->click();
        type("指定BIC地址编辑框", address);
    }
};

// Word 1's first byte is the installed count: 0x0C gives 12. The same answer fills the calibration
// page label and the running page label, sets the known-count flag, and enables cell reading.
TEST_F(BicPageTest, InstalledCountIsShownOnBothPagesAndEnablesCellReading) {
    receive("09A10101", "0CFFFFFF");
    EXPECT_EQ(text("参数标定界面安装BIC数量显示标签"), QStringLiteral("12"));
    EXPECT_EQ(text("监视界面的安装BIC数量显示标签"), QStringLiteral("12"));
    EXPECT_TRUE(window.flags().bicCountKnown);
    EXPECT_TRUE(control<QCheckBox>("读取单体信息选择框")->isEnabled());
}

// A count of 0 or one beyond any list still leaves a BIC that exists planned.
TEST_F(BicPageTest, AnyCountFromTheBmcKeepsThePlannedBicInRange) {
    // word1 is the count answer, presses is how many times "next BIC" is pressed, and planned is
    // the BIC number expected afterwards.
    struct Case {
        const char* word1;
        int presses;
        const char* planned;
    };
    // Worked examples of the limits. A count of 0 still plans BIC 1. A count of 2 stops at 2 after
    // 5 presses. 0xFF stops at 255 after 300 presses. Pressing "previous" the same number of times
    // always returns to 1.
    const Case cases[] = {{"00FFFFFF", 3, "1"}, {"02FFFFFF", 5, "2"}, {"FFFFFFFF", 300, "255"}};
    for (const Case& c : cases) {
        receive("09A10101", c.word1);
        auto* reading = control<QCheckBox>("读取单体信息选择框");
        // The tick box keeps its state across cases, and a click would untick it. It is clicked
        // only when unticked.
        if (!reading->isChecked()) reading->click();
        for (int i = 0; i < c.presses; ++i) press("下一个BIC按钮");
        EXPECT_EQ(text("计划读取的BIC编号标签"), QString::fromLatin1(c.planned)) << c.word1;
        for (int i = 0; i < c.presses; ++i) press("上一个BIC按钮");
        EXPECT_EQ(text("计划读取的BIC编号标签"), QStringLiteral("1"));
    }
}

// 253 goes out as 0xFD in word 1's first byte. The refused texts show that the count must be a
// whole number from 1 to 253.
TEST_F(BicPageTest, ChainSettingsAreCheckedAndARefusalShowsError) {
    type("安装BIC数量设定编辑框", "253");
    press("保存安装BIC数量按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00102", "FDFFFFFF", "FFFFFFFF")});
    for (const char* text : {"254", "0", "-1", "256", "1.5"})
        expectRefused("安装BIC数量设定编辑框", text, "保存安装BIC数量按钮",
                      "参数标定界面安装BIC数量显示标签");
    // The thermistor type 5 goes out as 0x05. Negative, over-255 and empty texts are refused.
    type("热敏电阻类型设定编辑框", "5");
    press("保存热敏电阻类型按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00106", "05FFFFFF", "FFFFFFFF")});
    for (const char* text : {"-1", "256", ""})
        expectRefused("热敏电阻类型设定编辑框", text, "保存热敏电阻类型按钮",
                      "热敏电阻类型显示标签");

    // The write answers have their own ids: 09A10103 for the count and 09A10107 for the thermistor
    // type. 0xAA in the first byte means accepted and shows "Done" with no notice. 0x55 means
    // refused and shows "Error" and raises the notice. 09A10105 is the thermistor read answer, and
    // 0x0A shows as 10.
    window.errors().clear();
    receive("09A10103", "AAFFFFFF");
    EXPECT_EQ(text("参数标定界面安装BIC数量显示标签"), QStringLiteral("Done"));
    EXPECT_FALSE(window.errors().isRaised());
    receive("09A10107", "55FFFFFF");
    EXPECT_EQ(text("热敏电阻类型显示标签"), QStringLiteral("Error"));
    EXPECT_TRUE(window.errors().isRaised());
    receive("09A10105", "0AFFFFFF");
    EXPECT_EQ(text("热敏电阻类型显示标签"), QStringLiteral("10"));
}

// The address caption and edit are part of the form only while the address box is ticked.
// Unticking hides them again.
TEST_F(BicPageTest, AddressBoxShowsWhileTicked) {
    QWidget* caption = window.controls().widget(QStringLiteral("指定BIC地址标题标签"));
    QWidget* edit = window.controls().widget(QStringLiteral("指定BIC地址编辑框"));
    EXPECT_FALSE(shownInForm(caption, &window));
    EXPECT_FALSE(shownInForm(edit, &window));
    addressed()->click();
    EXPECT_TRUE(shownInForm(caption, &window));
    EXPECT_TRUE(shownInForm(edit, &window));
    addressed()->click();
    EXPECT_FALSE(shownInForm(edit, &window));
}

// Every register request goes to id 09A024 plus the address byte. Unticked uses 00, "5" uses 05
// and "255" uses FF. Word 1's first three bytes name the access, for example 000101 to read the
// cell count and 010101 to write it. Word 2 carries the value written, so 16 is 0x10.
TEST_F(BicPageTest, RegisterRequestsGoToTheChosenBic) {
    struct Case {
        const char* address;  // nullptr: not ticked
        const char* id;
    };
    for (const Case& c :
         {Case{nullptr, "09A02400"}, Case{"5", "09A02405"}, Case{"255", "09A024FF"}}) {
        // With no address in the case, the box is unticked so that requests go to address 00.
        if (c.address)
            target(c.address);
        else if (addressed()->isChecked())
            addressed()->click();
        press("读BIC单体数量按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(c.id, "000101FF", "FFFFFFFF")});
        type("BIC温度传感器数量设定编辑框", "0");
        press("保存BIC温感数量按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(c.id, "010102FF", "00FFFFFF")});
        type("BIC安装单体数量设定编辑框", "16");
        press("保存BIC单体数量按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(c.id, "010101FF", "10FFFFFF")});
        press("读取BIC温感通道屏蔽设置按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(c.id, "000100FF", "FFFFFFFF")});
        // The firmware version is always asked of address 00.
        press("读取BIC固件版本按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A02400", "000000FF", "FFFFFFFF")});
    }

    // An address that is not one byte: 256 would reach address 00, 261 BIC 5.
    for (const char* address : {"", "0", "256", "261", "-5", "x"}) {
        // With an address that is not a valid byte, both a save and a read are stopped before
        // anything is sent.
        target(address);
        expectRefused("BIC安装单体数量设定编辑框", "16", "保存BIC单体数量按钮",
                      "BIC安装单体数量显示标签");
        window.errors().clear();
        // The label is preset to a known text so that a refused read can be seen to leave it
        // unchanged.
        control<QLabel>("BIC温度传感器数量显示标签")->setText(QStringLiteral("7"));
        press("读BIC温感数量按钮");
        EXPECT_TRUE(window.errors().isRaised()) << address;
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_EQ(text("BIC温度传感器数量显示标签"), QStringLiteral("7"));  // no "Wait" either
    }
    // Once a valid target is set, the value limits still apply. The cell count must lie from 1 to
    // 255, and the sensor count may not be negative.
    target("5");
    expectRefused("BIC安装单体数量设定编辑框", "0", "保存BIC单体数量按钮",
                  "BIC安装单体数量显示标签");
    expectRefused("BIC安装单体数量设定编辑框", "256", "保存BIC单体数量按钮",
                  "BIC安装单体数量显示标签");
    expectRefused("BIC温度传感器数量设定编辑框", "-1", "保存BIC温感数量按钮",
                  "BIC温度传感器数量显示标签");
}

// The BIC address has its own ids: 09A02000 to read and 09A02200 to save. For a typed 255 the
// expected save frame has both words FFFFFFFF. Addresses outside 1 to 255 are refused.
TEST_F(BicPageTest, BicAddressIsOneByteFromOne) {
    press("读取BIC地址按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A02000", "FFFFFFFF", "FFFFFFFF")});
    type("BIC地址设定编辑框", "255");
    press("保存BIC地址按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A02200", "FFFFFFFF", "FFFFFFFF")});
    for (const char* address : {"0", "256", "261", "", "-1"})
        expectRefused("BIC地址设定编辑框", address, "保存BIC地址按钮", "BIC地址显示标签");

    // The answer ids end in 07, FF and 00, and each fills the label, so the last id byte is not
    // checked here. 0x0A shows as 10, 0x55 shows "Error" with the notice, and 0xAA shows "Done".
    receive("09A12107", "0AFFFFFF");
    EXPECT_EQ(text("BIC地址显示标签"), QStringLiteral("10"));
    window.errors().clear();
    receive("09A123FF", "55FFFFFF");
    EXPECT_EQ(text("BIC地址显示标签"), QStringLiteral("Error"));
    EXPECT_TRUE(window.errors().isRaised());
    receive("09A12300", "AAFFFFFF");
    EXPECT_EQ(text("BIC地址显示标签"), QStringLiteral("Done"));
}

// Register answers all come on 09A125xx. The first three bytes of word 1 choose the row, and the
// fourth byte is the status. With no request pending, any board's answer is taken.
TEST_F(BicPageTest, RegisterAnswersFillTheirLabelsWhateverTheirLastByte) {
    struct Case {
        const char* id;
        const char* word1;
        const char* word2;
        const char* label;
        const char* shown;
    };
    // Worked values: firmware word 2 0x00002713 shows as 10003, the cell count 0x0E as 14, and the
    // sensor count 0x07 as 7. Write codes 010101, 010102, 010200 and 010100 show "Done".
    const Case cases[] = {
        {"09A12500", "000000AA", "00002713", "BIC固件版本显示标签", "10003"},
        {"09A12507", "000101AA", "0EFFFFFF", "BIC安装单体数量显示标签", "14"},
        {"09A12507", "010101AA", "FFFFFFFF", "BIC安装单体数量显示标签", "Done"},
        {"09A125FF", "000102AA", "07FFFFFF", "BIC温度传感器数量显示标签", "7"},
        {"09A12500", "010102AA", "FFFFFFFF", "BIC温度传感器数量显示标签", "Done"},
        {"09A12500", "010200AA", "FFFFFFFF", "读写电压通道设置提示信息标签", "Done"},
        {"09A12500", "010100AA", "FFFFFFFF", "读写温感通道设置提示信息标签", "Done"},
    };
    for (const Case& c : cases) {
        receive(c.id, c.word1, c.word2);
        EXPECT_EQ(text(c.label), QString::fromUtf8(c.shown)) << c.id << ' ' << c.word1;
    }
    // A refused access shows "Error" in the row its code names, with the error notice.
    window.errors().clear();
    // Status 0x55 with code 000101 marks the cell-count row as refused, even though word 2 holds a
    // value.
    receive("09A12500", "00010155", "03FFFFFF");
    EXPECT_EQ(text("BIC安装单体数量显示标签"), QStringLiteral("Error"));
    EXPECT_TRUE(window.errors().isRaised());
}

// Each channel is one bit of word 2, with bit (channel−1) set meaning masked. Unticking channels 2
// and 15 sets bits 1 and 14, which gives 0x4002.
TEST_F(BicPageTest, MasksAreSavedFromTheWriteBoxesAndReadIntoTheStateBoxes) {
    // A mask is saved only once the board's masks were read.
    for (const char* read : {"读取BIC电压通道屏蔽设置按钮", "读取BIC温感通道屏蔽设置按钮"})
        press(read);
    // These answers give the board's masks, which a later save requires.
    receive("09A12500", "000200AA", "0000FFFF");
    receive("09A12500", "000100AA", "00FFFFFF");
    takeSent();
    // "All valid" only ticks write boxes 1 to 15 and sends nothing. Box 16 stays unticked.
    press("电压通道全部置有效按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    for (int channel = 1; channel <= 15; ++channel)
        EXPECT_TRUE(box("电压通道写入选择框", channel)->isChecked());
    EXPECT_FALSE(box("电压通道写入选择框", 16)->isChecked());
    box("电压通道写入选择框", 2)->click();
    box("电压通道写入选择框", 15)->click();
    press("保存BIC电压通道屏蔽设置按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A02400", "010200FF", "4002FFFF")});
    // The row shows "Wait" until the save is answered.
    EXPECT_EQ(text("读写电压通道设置提示信息标签"), QStringLiteral("Wait"));

    // Box 8 takes no part; unticked write boxes mask their channels.
    box("温感通道写入选择框", 8)->click();
    press("温感通道全部置有效按钮");
    box("温感通道写入选择框", 1)->click();
    press("保存BIC温感通道屏蔽设置按钮");
    // Only channel 1 is unticked, so the byte is 0x01. Box 8's state adds no bit.
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A02400", "010100FF", "01FFFFFF")});

    // A request to address 00 accepts any board, here 03. Mask 0x05 sets bits 0 and 2, so channels
    // 1 and 3 show as masked.
    receive("09A12503", "000100AA", "05FFFFFF");
    for (int channel = 1; channel <= 8; ++channel)
        EXPECT_EQ(box("温感通道设置状态选择框", channel)->isChecked(), channel != 1 && channel != 3)
            << channel;
    EXPECT_EQ(text("读写温感通道设置提示信息标签"), QStringLiteral("Done"));
    EXPECT_TRUE(box("温感通道写入选择框", 3)->isChecked());  // write boxes keep their state

    // Bit 15 has no state box, so box 16 is untouched. Bits 14 and 0 untick channels 15 and 1.
    receive("09A12500", "000200AA", "C001FFFF");  // bits 15 and 14 and 0
    for (int channel = 1; channel <= 15; ++channel)
        EXPECT_EQ(box("电压通道设置状态选择框", channel)->isChecked(),
                  channel != 1 && channel != 15)
            << channel;
    EXPECT_FALSE(box("电压通道设置状态选择框", 16)->isChecked());  // never changed
}

// A request to one board is answered by that board only; a request to 00 by any.
TEST_F(BicPageTest, AnswersOfAnotherBoardThanTheOneAskedLeaveTheRowAlone) {
    // Each case reads from board 5, feeds an answer from board 07 that must be ignored, then one
    // from 05 (0x0D, so 13). It then repeats the read to address 00, where board 07's answer 0x0E
    // (14) is taken.
    struct Case {
        const char* read;
        const char* code;
        const char* label;
    };
    const Case cases[] = {
        {"读BIC单体数量按钮", "000101AA", "BIC安装单体数量显示标签"},
        {"读BIC温感数量按钮", "000102AA", "BIC温度传感器数量显示标签"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        target("5");
        press(c.read);
        receive("09A12507", c.code, "0EFFFFFF");
        EXPECT_EQ(text(c.label), QStringLiteral("Wait"));
        receive("09A12505", c.code, "0DFFFFFF");
        EXPECT_EQ(text(c.label), QStringLiteral("13"));
        addressed()->click();  // to 00: any board answers
        press(c.read);
        receive("09A12507", c.code, "0EFFFFFF");
        EXPECT_EQ(text(c.label), QStringLiteral("14"));
    }
    // An answer from board 06 to a mask read of board 5 leaves the row at "Wait" and ticks no
    // state box.
    target("5");
    press("读取BIC温感通道屏蔽设置按钮");
    receive("09A12506", "000100AA", "00FFFFFF");  // would tick every state box
    EXPECT_EQ(text("读写温感通道设置提示信息标签"), QStringLiteral("Wait"));
    for (int channel = 1; channel <= 7; ++channel)
        EXPECT_FALSE(box("温感通道设置状态选择框", channel)->isChecked()) << channel;
}

// A mask save needs the state boxes to show the masks of the current target. A save with no read,
// with a read from another board, or after a change of target sends nothing and raises the notice.
TEST_F(BicPageTest, AMaskIsSavedOnlyToTheBoardWhoseMasksTheStateBoxesShow) {
    const auto saveVoltage = [&] {
        window.errors().clear();
        press("保存BIC电压通道屏蔽设置按钮");
        return takeSent();
    };
    target("5");
    EXPECT_TRUE(saveVoltage().isEmpty());
    EXPECT_TRUE(window.errors().isRaised());

    press("读取BIC电压通道屏蔽设置按钮");
    takeSent();
    // The answer comes from 06 while the target is 5, so the state boxes do not count as board
    // 5's.
    receive("09A12506", "000200AA", "0000FFFF");  // another board
    EXPECT_TRUE(saveVoltage().isEmpty());
    receive("09A12505", "000200AA", "0000FFFF");
    EXPECT_EQ(saveVoltage().size(), 1);
    EXPECT_FALSE(window.errors().isRaised());

    // The temperature mask was not read; another target has shown nothing yet.
    window.errors().clear();
    press("保存BIC温感通道屏蔽设置按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(window.errors().isRaised());
    // Changing the target to 6 voids the read of board 5 until board 6 is read.
    target("6");
    EXPECT_TRUE(saveVoltage().isEmpty());
    press("读取BIC电压通道屏蔽设置按钮");
    takeSent();
    receive("09A12506", "000200AA", "0000FFFF");
    EXPECT_EQ(saveVoltage().size(), 1);
    target("5");  // the state boxes show board 6's masks now
    EXPECT_TRUE(saveVoltage().isEmpty());
}

// Any change of the target forgets the masks read, even a change back to the board read.
TEST_F(BicPageTest, AMaskSaveNeedsAReadSinceTheTargetLastChanged) {
    // Clears the notice, presses the voltage mask save, and returns the frames sent, so an empty
    // list means the save was stopped.
    const auto saveVoltage = [&] {
        window.errors().clear();
        press("保存BIC电压通道屏蔽设置按钮");
        return takeSent();
    };
    struct Case {
        const char* name;
        std::function<void()> change;  // after board 5 was read
    };
    // Both changes end on the same board 5, yet each one still voids the earlier read.
    const Case cases[] = {
        {"5 to 7 and back",
         [&] {
             target("7");
             target("5");
         }},
        {"unticked and ticked",
         [&] {
             addressed()->click();
             addressed()->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target("5");
        press("读取BIC电压通道屏蔽设置按钮");
        takeSent();
        receive("09A12505", "000200AA", "0000FFFF");
        c.change();
        EXPECT_TRUE(saveVoltage().isEmpty());
        EXPECT_TRUE(window.errors().isRaised());
    }

    // A read asked before the change and answered after it does not count either.
    target("5");
    press("读取BIC电压通道屏蔽设置按钮");
    takeSent();
    target("7");
    target("5");
    receive("09A12505", "000200AA", "0000FFFF");
    EXPECT_TRUE(saveVoltage().isEmpty());
    press("读取BIC电压通道屏蔽设置按钮");
    takeSent();
    receive("09A12505", "000200AA", "0000FFFF");
    EXPECT_EQ(saveVoltage().size(), 1);
}

// A saved count or mask is read back from the board written: the label keeps "Done", its tool
// tip and the journal say what was read back, and another value turns it red with the notice.
TEST_F(BicPageTest, SavedRegistersAreReadBackFromTheBoardWritten) {
    // Recorder collects the requests that end, so the save and its read-back can be checked in
    // order.
    test::RequestRecorder recorder;
    window.requests().addObserver(&recorder);
    struct Case {
        const char* name;
        std::function<void()> save;  // to board 5
        // readCode is a full word 1 with the 0xFF fourth byte. Its first six characters plus "AA"
        // form the read-back answer's code.
        const char* code;            // written; the read-back asks the read code
        const char* readCode;
        const char* label;
        const char* sent;  // word 2
        const char* held;  // word 2 read back
        const char* shown;
        bool matches;
    };
    const auto saveCells = [&] {
        type("BIC安装单体数量设定编辑框", "16");
        press("保存BIC单体数量按钮");
    };
    const auto saveSensors = [&] {
        type("BIC温度传感器数量设定编辑框", "3");
        press("保存BIC温感数量按钮");
    };
    // The masks are saved once read; "All" marks every channel valid.
    const auto saveMask = [&](const char* read, const char* code, const char* all,
                              const char* save) {
        // The lambda copies the strings and captures the fixture. The mask is read from board 5
        // first, because a save needs a read since the target last changed.
        return [=, this] {
            press(read);
            takeSent();
            receive("09A12505", code, "00FFFFFF");
            press(all);
            press(save);
        };
    };
    const auto saveVoltageMask = saveMask("读取BIC电压通道屏蔽设置按钮", "000200AA",
                                          "电压通道全部置有效按钮", "保存BIC电压通道屏蔽设置按钮");
    const auto saveTemperatureMask =
        saveMask("读取BIC温感通道屏蔽设置按钮", "000100AA", "温感通道全部置有效按钮",
                 "保存BIC温感通道屏蔽设置按钮");
    // Example "cells not kept": 16 is written as 0x10 and 0x0C is held, so the tool tip shows 12,
    // the label turns red and the notice is raised. Mask read-backs show the mask bytes as hex,
    // for example "0004".
    const Case cases[] = {
        {"cells kept", saveCells, "010101", "000101FF", "BIC安装单体数量显示标签", "10FFFFFF",
         "10FFFFFF", "16", true},
        {"cells not kept", saveCells, "010101", "000101FF", "BIC安装单体数量显示标签", "10FFFFFF",
         "0CFFFFFF", "12", false},
        {"sensors kept", saveSensors, "010102", "000102FF", "BIC温度传感器数量显示标签", "03FFFFFF",
         "03FFFFFF", "3", true},
        {"sensors not kept", saveSensors, "010102", "000102FF", "BIC温度传感器数量显示标签",
         "03FFFFFF", "02FFFFFF", "2", false},
        {"voltage mask kept", saveVoltageMask, "010200", "000200FF", "读写电压通道设置提示信息标签",
         "0000FFFF", "0000FFFF", "0000", true},
        {"voltage mask not kept", saveVoltageMask, "010200", "000200FF",
         "读写电压通道设置提示信息标签", "0000FFFF", "0004FFFF", "0004", false},
        {"temperature mask kept", saveTemperatureMask, "010100", "000100FF",
         "读写温感通道设置提示信息标签", "00FFFFFF", "00FFFFFF", "00", true},
        {"temperature mask not kept", saveTemperatureMask, "010100", "000100FF",
         "读写温感通道设置提示信息标签", "00FFFFFF", "40FFFFFF", "40", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target("5");
        c.save();
        // The save goes to board 5 as 09A02405, with the write code followed by FF.
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(
                                  "09A02405", (QByteArray(c.code) + "FF").constData(), c.sent)});
        window.errors().clear();
        recorder.ended.clear();
        // The acknowledgement from board 5 triggers one read-back of the read code to that same
        // board.
        receive("09A12505", (QByteArray(c.code) + "AA").constData());
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A02405", c.readCode, "FFFFFFFF")});
        receive("09A12505", (QByteArray(c.readCode).left(6) + "AA").constData(), c.held);
        auto* label = control<QLabel>(c.label);
        EXPECT_EQ(label->text(), QStringLiteral("Done"));
        EXPECT_EQ(label->toolTip(), QStringLiteral("Read back: ") + QString::fromLatin1(c.shown));
        EXPECT_EQ(colourOf(label, ColourRole::Text) == colour::Red, !c.matches);
        EXPECT_EQ(window.errors().isRaised(), !c.matches);
        ASSERT_EQ(recorder.ended.size(), 2);
        // The second request to end is the read-back. It records the value shown and whether it
        // matched what was written.
        EXPECT_EQ(recorder.ended[1].outcome, RequestOutcome::ReadBack);
        EXPECT_EQ(recorder.ended[1].value, QString::fromLatin1(c.shown));
        EXPECT_EQ(recorder.ended[1].matches, c.matches);
    }
    window.requests().removeObserver(&recorder);
}

TEST_F(BicPageTest, TheCopyButtonsPutTheReadStatesIntoTheWriteBoxes) {
    press("读取BIC电压通道屏蔽设置按钮");
    press("读取BIC温感通道屏蔽设置按钮");
    takeSent();
    // Voltage mask 0xC001 has bits 15, 14 and 0 set. Temperature mask 0x05 has bits 0 and 2 set.
    receive("09A12500", "000200AA", "C001FFFF");  // channels 1 and 15 masked
    receive("09A12500", "000100AA", "05FFFFFF");  // channels 1 and 3 masked
    // Box 16 is pre-ticked to show that copying neither clears it nor writes bit 15.
    box("电压通道写入选择框", 16)->setChecked(true);
    press("copyVoltageMaskStateButton");
    press("copyTemperatureMaskStateButton");
    EXPECT_TRUE(takeSent().isEmpty());
    for (int channel = 1; channel <= 15; ++channel)
        EXPECT_EQ(box("电压通道写入选择框", channel)->isChecked(), channel != 1 && channel != 15)
            << channel;
    EXPECT_TRUE(box("电压通道写入选择框", 16)->isChecked());  // takes no part
    for (int channel = 1; channel <= 7; ++channel)
        EXPECT_EQ(box("温感通道写入选择框", channel)->isChecked(), channel != 1 && channel != 3)
            << channel;
    press("保存BIC电压通道屏蔽设置按钮");
    press("保存BIC温感通道屏蔽设置按钮");
    // The copied states save as 0x4001 (bits 0 and 14, with no bit 15 from box 16) and 0x05.
    EXPECT_EQ(takeSent(), (QList<QByteArray>{requestLine("09A02400", "010200FF", "4001FFFF"),
                                             requestLine("09A02400", "010100FF", "05FFFFFF")}));
}

// The edit follows each read answer (0x0E gives 14) until the engineer types. The typed value then
// stands against later reads until it is saved, after which reads take over again.
TEST_F(BicPageTest, CountBoxesFollowWhatTheBoardHoldsUnlessTheEngineerTyped) {
    auto* cells = control<QLineEdit>("BIC安装单体数量设定编辑框");
    receive("09A12500", "000101AA", "0EFFFFFF");
    EXPECT_EQ(cells->text(), QStringLiteral("14"));
    cells->clear();
    QTest::keyClicks(cells, "16");
    receive("09A12500", "000101AA", "0EFFFFFF");
    EXPECT_EQ(cells->text(), QStringLiteral("16"));
    press("保存BIC单体数量按钮");
    receive("09A12500", "000101AA", "0EFFFFFF");
    EXPECT_EQ(cells->text(), QStringLiteral("14"));
}

// Each listed button is disabled and carries a tool tip explaining why. Clicking every one must
// send no frame and leave the period label at "*".
TEST_F(BicPageTest, RowsWithoutFramesAreDisabledAndSendNothing) {
    for (const char* name :
         {"读BIC检测周期按钮", "保存BIC检测周期按钮", "读BIC检测周期按钮1", "保存BIC检测周期按钮1",
          "读BIC检测周期按钮2", "保存BIC检测周期按钮2", "磷酸铁锂按钮", "钛酸锂按钮", "三元按钮",
          "聚合物按钮", "超级电容按钮", "钠离子按钮"}) {
        auto* button = control<QPushButton>(name);
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        button->click();
    }
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(text("BIC检测周期显示标签"), QStringLiteral("*"));
}

}  // namespace
}  // namespace bms
