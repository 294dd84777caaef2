// The shared register convention: operation bytes, reply classification, value words, display
// formats, input rules, the paused sequences and the lamps.

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "controls/colours.h"
#include "core/codecs.h"
#include "modules/indicators.h"
#include "modules/input_rule.h"
#include "modules/paused_sequence.h"
#include "modules/register_format.h"
#include "modules/register_frame.h"

namespace bms {
namespace {

// The first word puts an operation byte over a 24-bit address: the block alone for a plain read,
// 0x30 plus the size for a sized read, and for writes 0x80, 0x90 or 0xB0 plus the block for a
// byte, a 16-bit word or any four-byte kind. E.g. writeWord1(Byte, 2, 21) is 0x82 over 0x000015,
// giving 82000015.
TEST(RegisterFrameTest, OperationBytesAndAddresses) {
    struct Case {
        QString word1;
        const char* expected;
    };
    const Case cases[] = {
        {readWord1(ReadForm::Plain, 1, 0), "01000000"},
        {readWord1(ReadForm::Plain, 2, 0x26), "02000026"},
        {readWord1(ReadForm::Sized, 4, 0x0C), "3400000C"},
        {readWord1(ReadForm::Sized, 0, 0xABCDEF), "30ABCDEF"},
        {writeWord1(ValueKind::Byte, 0, 0), "80000000"},
        {writeWord1(ValueKind::Byte, 2, 21), "82000015"},
        {writeWord1(ValueKind::Word16, 2, 4), "92000004"},
        {writeWord1(ValueKind::Single, 0, 4), "B0000004"},
        {writeWord1(ValueKind::Single, 2, 6), "B2000006"},
        {writeWord1(ValueKind::Word32, 4, 52), "B4000034"},
        {writeWord1(ValueKind::ByteCodes, 2, 22), "B2000016"},
    };
    for (const Case& test : cases) EXPECT_EQ(test.word1, QLatin1StringView(test.expected));
}

// As these cases show, only the 0x80 bit, the low four bits of the operation byte and the address
// matter: B2, 82 and 92 are all acknowledgements of block 2, and the 0x30 of a sized read is
// ignored, so 34FFFFFF reads as block 4. A word that is not hex gives block -1 and address 0.
TEST(RegisterFrameTest, RepliesAreClassifiedByWriteBitBlockAndAddressOnly) {
    struct Case {
        const char* word1;
        int block;
        bool acknowledgement;
        std::uint32_t address;
    };
    const Case cases[] = {
        {"B2000003", 2, true, 3},         {"82000015", 2, true, 21},  {"92000004", 2, true, 4},
        {"3200000B", 2, false, 11},       {"02000005", 2, false, 5},  {"33000030", 3, false, 0x30},
        {"34FFFFFF", 4, false, 0xFFFFFF}, {"0Z000000", -1, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.word1);
        const RegisterReply reply = classifyReply(QLatin1StringView(test.word1));
        EXPECT_EQ(reply.block, test.block);
        EXPECT_EQ(reply.acknowledgement, test.acknowledgement);
        EXPECT_EQ(reply.address, test.address);
    }
}

// Values fill the word from its left: a byte takes the first two hex digits and a 16-bit value the
// first four, so 44 is 2C000000 and 600 is 02580000. Reading back, 0258FFFF gives 600 since the
// trailing digits are ignored. Singles are IEEE 754, 3FC00000 being 1.5, and a word that is not
// hex reads as 0.
TEST(RegisterFrameTest, IntegerWordsAreLeftAligned) {
    EXPECT_EQ(integerWord(ValueKind::Byte, 44), QStringLiteral("2C000000"));
    EXPECT_EQ(integerWord(ValueKind::Word16, 600), QStringLiteral("02580000"));
    EXPECT_EQ(integerWord(ValueKind::Word32, 4294967295), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(replyValue(ValueKind::Word16, QLatin1StringView("0258FFFF")), 600);
    EXPECT_EQ(replyValue(ValueKind::Word32, QLatin1StringView("FFFFFFFF")), 4294967295.0);
    EXPECT_EQ(replyValue(ValueKind::Single, QLatin1StringView("3FC00000")), 1.5);
    EXPECT_EQ(replyValue(ValueKind::Byte, QLatin1StringView("not hex!")), 0);
}

// 12.345 gets two decimals and 1234.6 becomes 1.235k; 999.96 and 999999 stay in the band below
// 1000 and so print 1000.0 and 1000.0k, while 9.99999995 already counts as 10 and prints 10.00. M
// is the last band, so 2e9 is 2000.0M.
TEST(RegisterFormatTest, ScaledTextPicksTheBandByMagnitude) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.000"},        {-0.5, "-0.500"},      {9.99999995, "10.00"}, {12.345, "12.35"},
        {999.96, "1000.0"},  {1000, "1.000k"},      {1234.6, "1.235k"},    {-2500, "-2.500k"},
        {12345.6, "12.35k"}, {999999, "1000.0k"},   {1e6, "1.000M"},       {123456789, "123.5M"},
        {2e9, "2000.0M"},    {std::nan(""), "NaN"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(formatScaled(test.value), QString::fromUtf8(test.text)) << test.value;
}

// Each format turns the reply's second word into label text: decimalOr shows its text for the one
// given value, names indexes the table and falls back past its end (07 with six names), fixed
// multiplies before printing so 40200000, which is 2.5, times 40 gives 100.000, and scaled adds
// the unit after the band letter, 12345.6 becoming 12.35kW.
TEST(RegisterFormatTest, ReplyTexts) {
    static constexpr const char* kBauds[] = {"600", "1200", "2400", "4800", "9600", "19200"};
    struct Case {
        DisplayFormat format;
        ValueKind kind;
        const char* word2;
        const char* text;
    };
    const Case cases[] = {
        {show::decimal(), ValueKind::Byte, "2CFFFFFF", "44"},
        {show::decimal(), ValueKind::Word32, "FFFFFFFF", "4294967295"},
        {show::decimalOr(0xFF, "None"), ValueKind::Byte, "FF000000", "None"},
        {show::decimalOr(0xFF, "None"), ValueKind::Byte, "13000000", "19"},
        {show::names(kBauds, "未设定"), ValueKind::Byte, "05000000", "19200"},
        {show::names(kBauds, "未设定"), ValueKind::Byte, "07000000", "未设定"},
        {show::floatText(), ValueKind::Single, "3FC00000", "1.5"},
        {show::floatText(), ValueKind::Single, "42200000", "40"},
        {show::fixed(3, 40.0), ValueKind::Single, "40200000", "100.000"},
        {show::fixed(5), ValueKind::Single, "BF000000", "-0.50000"},
        {show::fixed(2, 1, "Hz"), ValueKind::Single, "42480000", "50.00Hz"},
        {show::fixed(1), ValueKind::Single, "7FC00000", "NaN"},
        {show::scaled("W"), ValueKind::Single, "4640E666", "12.35kW"},
        {show::rawWord(), ValueKind::ByteCodes, "00FF02FF", "00FF02FF"},
        {show::text("Done"), ValueKind::ByteCodes, "00FF02FF", "Done"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(formatReply(test.format, test.kind, QLatin1StringView(test.word2)),
                  QString::fromUtf8(test.text))
            << test.word2;
    // A hidden format gives a null string, not merely an empty one.
    EXPECT_TRUE(
        formatReply(show::hidden(), ValueKind::Single, QLatin1StringView("3FC00000")).isNull());
}

// Integers need plain digits within both the rule's bounds and the field's bytes: 07 passes as 7,
// while 1.0, -1 and the empty text fail, and a Word16 stops at 65535. Singles fail when below
// atLeast, at or below above, written with an exponent as in 1e3, or too large for a single.
TEST(InputRuleTest, TextRulesAndTheWordsTheySend) {
    struct Case {
        InputRule rule;
        ValueKind kind;
        const char* text;
        const char* word;  // null: refused
    };
    const Case cases[] = {
        {rule::integer(0, 14), ValueKind::Byte, "7", "07000000"},
        {rule::integer(0, 14), ValueKind::Byte, "07", "07000000"},
        {rule::integer(0, 14), ValueKind::Byte, "15", nullptr},
        {rule::integer(0, 14), ValueKind::Byte, "-1", nullptr},
        {rule::integer(0, 14), ValueKind::Byte, "", nullptr},
        {rule::integer(0, 14), ValueKind::Byte, "1.0", nullptr},
        // Without an upper bound of its own a field still ends where its bytes do.
        {rule::integer(1), ValueKind::Byte, "255", "FF000000"},
        {rule::integer(1), ValueKind::Byte, "256", nullptr},
        {rule::integer(1), ValueKind::Byte, "300", nullptr},
        {rule::integer(1), ValueKind::Byte, "0", nullptr},
        {rule::integer(0), ValueKind::Word16, "65535", "FFFF0000"},
        {rule::integer(0), ValueKind::Word16, "65536", nullptr},
        {rule::integer(100, 10000), ValueKind::Word16, "600", "02580000"},
        {rule::integer(100, 10000), ValueKind::Word16, "99", nullptr},
        {rule::integer(100, 10000), ValueKind::Word16, "10001", nullptr},
        {rule::integer(0), ValueKind::Byte, "99999999999999999999", nullptr},
        {rule::atLeast(0.0001), ValueKind::Single, "0.0001", "38D1B717"},
        {rule::atLeast(0.0001), ValueKind::Single, "0.00005", nullptr},
        {rule::atLeast(0.0001), ValueKind::Single, "1e3", nullptr},
        {rule::above(0), ValueKind::Single, "0", nullptr},
        {rule::above(0), ValueKind::Single, "0.5", "3F000000"},
        {rule::anyNumber(), ValueKind::Single, "-1.5", "BFC00000"},
        {rule::anyNumber(), ValueKind::Single, "abc", nullptr},
        // Beyond the range of a single: it would be sent as infinity.
        {rule::anyNumber(), ValueKind::Single, "1000000000000000000000000000000000000000", nullptr},
        {rule::atLeast(0.0001), ValueKind::Single, "9999999999999999999999999999999999999999999",
         nullptr},
    };
    // One edit is reused; each case replaces its text.
    QLineEdit edit;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        edit.setText(QString::fromUtf8(test.text));
        const std::optional<QString> word = encodeInput(test.rule, test.kind, &edit);
        if (test.word) {
            ASSERT_TRUE(word.has_value());
            EXPECT_EQ(*word, QLatin1StringView(test.word));
        } else {
            // The message is streamed only on failure, which is when a word was produced, so it
            // shows the unexpected word.
            EXPECT_FALSE(word.has_value()) << word->toStdString();
        }
    }
}

// A combo sends its current index as a byte: with selection(1), nothing chosen (-1) and index 2
// are refused, index 1 gives 01000000, and a widget that is not a combo is refused.
TEST(InputRuleTest, SelectionsSendTheItemIndex) {
    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo.setCurrentIndex(-1);
    EXPECT_FALSE(encodeInput(rule::selection(1), ValueKind::Byte, &combo));
    combo.setCurrentIndex(1);
    EXPECT_EQ(encodeInput(rule::selection(1), ValueKind::Byte, &combo), QStringLiteral("01000000"));
    combo.setCurrentIndex(2);
    EXPECT_FALSE(encodeInput(rule::selection(1), ValueKind::Byte, &combo));
    QLineEdit notACombo;
    EXPECT_FALSE(encodeInput(rule::selection(1), ValueKind::Byte, &notACombo));
}

// start runs the first step at once and refuses while a sequence is running; each step returns the
// pause before the next, or kFinished. With the manual clock, advance moves time: 499 runs
// nothing, and one more reaches the 500 pause.
TEST(PausedSequenceTest, RunsEachStepAfterItsPauseOneSequenceAtATime) {
    PausedSequence sequence;
    sequence.useManualClock();
    std::vector<int> ran;
    int step = 0;
    ASSERT_TRUE(sequence.start([&] {
        ran.push_back(step);
        return ++step < 3 ? 500 : PausedSequence::kFinished;
    }));
    EXPECT_EQ(ran, std::vector<int>{0});
    EXPECT_FALSE(sequence.start([] { return PausedSequence::kFinished; }));
    sequence.advance(499);
    EXPECT_EQ(ran.size(), 1u);
    sequence.advance(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    // A single advance may run several steps; the third returns kFinished and ends the sequence.
    sequence.advance(1000);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(sequence.running());

    // Cancelled, nothing further runs, and a new sequence may start.
    int later = 0;
    // The comma operator counts the call and returns a pause of 500; only the first call, made by
    // start, ever happens.
    ASSERT_TRUE(sequence.start([&] { return ++later, 500; }));
    sequence.cancel();
    sequence.advance(5000);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(sequence.start([] { return PausedSequence::kFinished; }));

    // A step keeps its own state from one call to the next.
    std::vector<int> counts;
    ASSERT_TRUE(sequence.start([&counts, count = 0]() mutable {
        counts.push_back(count);
        return ++count < 3 ? 10 : PausedSequence::kFinished;
    }));
    // Pauses of 10 fit within 100, so both remaining steps run in this one call.
    sequence.advance(100);
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
}

// Each call steps the background: FormA takes the initial colour to LightGrey and then White, and
// takes a red label straight to White; FormB turns White to LightGrey and back; None leaves it
// White.
TEST(IndicatorsTest, RefreshFlashForms) {
    QWidget label;
    const auto background = [&] { return colourOf(&label, ColourRole::Background); };
    refreshFlash(&label, Flash::FormA);
    EXPECT_EQ(background(), colour::LightGrey);
    refreshFlash(&label, Flash::FormA);
    EXPECT_EQ(background(), colour::White);
    setBackground(&label, colour::Red);
    refreshFlash(&label, Flash::FormA);
    EXPECT_EQ(background(), colour::White);
    refreshFlash(&label, Flash::FormB);
    EXPECT_EQ(background(), colour::LightGrey);
    refreshFlash(&label, Flash::FormB);
    EXPECT_EQ(background(), colour::White);
    refreshFlash(&label, Flash::None);
    EXPECT_EQ(background(), colour::White);
}

// The lamp clears the flag only when it turns green; a green lamp whitens on the following tick
// whatever the flag, so frames arriving steadily make it blink over two ticks.
TEST(IndicatorsTest, ActivityLampBlinksGreenWhileFramesArrive) {
    QWidget lamp;
    bool seen = false;
    ActivityLamp activity(&lamp, seen, nullptr);
    EXPECT_EQ(activity.timer().period(), 200);
    const auto shown = [&] { return colourOf(&lamp, ColourRole::Background); };
    activity.tick();
    EXPECT_EQ(shown(), colour::White);
    seen = true;
    activity.tick();
    EXPECT_EQ(shown(), colour::Green);
    EXPECT_FALSE(seen);
    seen = true;  // still green: the next tick whitens it and keeps the flag
    activity.tick();
    EXPECT_EQ(shown(), colour::White);
    EXPECT_TRUE(seen);
    activity.tick();
    EXPECT_EQ(shown(), colour::Green);
}

// While the fault holds, each tick alternates Red and White; once it is false, ticks leave White.
TEST(IndicatorsTest, FaultLampBlinksRedWhileTheFaultStands) {
    QWidget lamp;
    bool fault = true;
    FaultLamp lampTimer(&lamp, fault, nullptr);
    EXPECT_EQ(lampTimer.timer().period(), 500);
    const auto fill = [&] { return colourOf(&lamp, ColourRole::Fill); };
    lampTimer.tick();
    EXPECT_EQ(fill(), colour::Red);
    lampTimer.tick();
    EXPECT_EQ(fill(), colour::White);
    lampTimer.tick();
    EXPECT_EQ(fill(), colour::Red);
    fault = false;
    lampTimer.tick();
    EXPECT_EQ(fill(), colour::White);
    lampTimer.tick();
    EXPECT_EQ(fill(), colour::White);
}

}  // namespace
}  // namespace bms
