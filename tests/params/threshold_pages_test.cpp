// Pages "单体电压" and "温度": saves with their encodings, the input checks including values
// that do not fit their field, value answers and acknowledgements.

#include <QLabel>

#include "params/parameter_fixture.h"

namespace bms {
namespace {

using test::ParameterPageTest;
using test::requestLine;

// One typed value and the frame it must produce: the request identifier and word 1, with word 2
// always FFFFFFFF.
struct SaveCase {
    const char* edit;
    const char* save;
    const char* text;
    const char* id;
    const char* word1;
};

TEST_F(ParameterPageTest, SavesSendTheValueInItsField) {
    // 3000 mV is 0x0BB8, so with selector 05 word 1 is "050BB8FF", and a limit of 4200 is
    // "1068FFFF". Temperatures take one two's-complement byte after the selector: -10 gives F6 and
    // -100 gives 9C.
    const SaveCase cases[] = {
        // 16-bit millivolts: limits without, operating thresholds with their selector.
        {"最高极限电压设定编辑框", "保存最高极限电压按钮", "4200", "09A00176", "1068FFFF"},
        {"最低极限电压设定编辑框", "保存最低极限电压按钮", "1", "09A0017A", "0001FFFF"},
        {"充电终止电压设定编辑框", "保存充电终止电压按钮", "3650", "09A00182", "000E42FF"},
        {"放电终止电压设定编辑框", "保存放电终止电压按钮", "3000", "09A00182", "050BB8FF"},
        {"开始均衡电压设定编辑框", "保存开始均衡电压按钮", "65535", "09A00182", "07FFFFFF"},
        // Signed bytes of degrees.
        {"充电低温保护设定编辑框", "保存充电低温保护按钮", "-10", "09A00192", "05F6FFFF"},
        {"极限高温保护设定编辑框", "保存极限高温保护按钮", "120", "09A00192", "0078FFFF"},
        {"极限低温保护设定编辑框", "保存极限低温保护按钮", "-100", "09A00192", "019CFFFF"},
        {"温度恢复回差设定编辑框", "保存温度恢复回差按钮", "0", "09A00192", "0A00FFFF"},
        {"允许均衡温差设定编辑框", "保存允许均衡温差按钮", "127", "09A00192", "0B7FFFFF"},
    };
    // Each save is checked on its own, because takeSent() empties the link after each press.
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.save);
        type(c.edit, c.text);
        press(c.save);
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine(c.id, c.word1, "FFFFFFFF")});
    }
    EXPECT_FALSE(window.errors().isRaised());
}

// Refusal by the row's own check raises the error, sends nothing and leaves the value label
// unchanged.
TEST_F(ParameterPageTest, RefusedInputSendsNothingAndKeepsTheLabel) {
    struct Case {
        const char* edit;
        const char* save;
        const char* value;
        std::initializer_list<const char*> texts;
    };
    // Signs, spaces, decimals and a full-width digit are refused just as out-of-range numbers are.
    const Case cases[] = {
        // Above 0 and within 16 bits: 65536 would write 0 mV; 4294967297 must not read as 1.
        {"充电终止电压设定编辑框",
         "保存充电终止电压按钮",
         "充电终止电压显示标签",
         {"", "-5", "0", "3.3", "65536", "4294967297", "+5", " 5", "１"}},
        {"最高极限电压设定编辑框", "保存最高极限电压按钮", "最高极限电压显示标签", {"0", "70000"}},
        // Temperatures -100..120; the differences 0..127, as they read back signed.
        {"极限高温保护设定编辑框",
         "保存极限高温保护按钮",
         "极限高温保护显示标签",
         {"121", "-101", "x"}},
        {"温度恢复回差设定编辑框",
         "保存温度恢复回差按钮",
         "温度恢复回差显示标签",
         {"-1", "128", "256"}},
        {"允许均衡温差设定编辑框", "保存允许均衡温差按钮", "允许均衡温差显示标签", {"200"}},
    };
    for (const Case& c : cases) {
        // A known label text lets expectRefused tell that the label was left alone.
        control<QLabel>(c.value)->setText(QStringLiteral("3200"));
        for (const char* text : c.texts) expectRefused(c.edit, text, c.save, c.value);
    }
}

// Byte 0 picks the row: "050C80FF" is selector 05 with 0x0C80, which is 3200. Temperatures read
// back signed, so 0x80 shows -128 and 0xEC shows -20.
TEST_F(ParameterPageTest, ValueAnswersFillTheRowOfTheirSelector) {
    struct Case {
        const char* id;
        const char* word1;
        const char* label;
        const char* shown;
    };
    const Case cases[] = {
        {"09A10181", "050C80FF", "放电终止电压显示标签", "3200"},
        {"09A10181", "00FFFFFF", "充电终止电压显示标签", "65535"},
        {"09A10175", "1068FFFF", "最高极限电压显示标签", "4200"},
        {"09A10179", "09C4FFFF", "最低极限电压显示标签", "2500"},
        {"09A10191", "09ECFFFF", "放电低温保护显示标签", "-20"},
        {"09A10191", "0237FFFF", "充电高温保护显示标签", "55"},
        {"09A10191", "0080FFFF", "极限高温保护显示标签", "-128"},
        {"09A10191", "0B7FFFFF", "允许均衡温差显示标签", "127"},
    };
    for (const Case& c : cases) {
        receive(c.id, c.word1);
        EXPECT_EQ(text(c.label), QString::fromUtf8(c.shown)) << c.id << ' ' << c.word1;
    }
}

// The three reads leave their labels at "Wait". Answers with selectors no row uses, or on another
// row's identifier, must not touch them.
TEST_F(ParameterPageTest, AnswersForNoRowChangeNothingAndRefusalsShowError) {
    press("读放电终止电压按钮");
    press("读充电高温保护按钮");
    press("读最高极限电压按钮");
    receive("09A10181", "080C80FF");  // no selector 08
    receive("09A10191", "0C10FFFF");  // no selector 0C
    receive("09A10193", "03AAFFFF");  // another row's
    for (const char* label :
         {"放电终止电压显示标签", "充电高温保护显示标签", "最高极限电压显示标签"})
        EXPECT_EQ(text(label), QStringLiteral("Wait")) << label;
    // Byte 1 set to 55 after the selector is a refusal, and so is byte 0 for the limit that has no
    // selector. Both labels show "Error", while the temperature row stays at "Wait".
    receive("09A10183", "0555FFFF");  // refused
    receive("09A10177", "55FFFFFF");
    for (const char* label : {"放电终止电压显示标签", "最高极限电压显示标签"})
        EXPECT_EQ(text(label), QStringLiteral("Error")) << label;
    EXPECT_EQ(text("充电高温保护显示标签"), QStringLiteral("Wait"));
    // A later AA acknowledgement on the same selector replaces "Error" with "Done".
    receive("09A10183", "05AAFFFF");
    EXPECT_EQ(text("放电终止电压显示标签"), QStringLiteral("Done"));
}

// With the connection marked closed, the save raises the error and sends nothing, but the label
// still reads "Wait".
TEST_F(ParameterPageTest, AClosedConnectionRaisesTheErrorAfterWait) {
    markConnected(false);
    type("充电终止电压设定编辑框", "3650");
    press("保存充电终止电压按钮");
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(text("充电终止电压显示标签"), QStringLiteral("Wait"));
}

}  // namespace
}  // namespace bms
