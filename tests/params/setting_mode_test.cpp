// Page "允许设定": the setting-mode command and its answer in the display language, beside the
// retry-start command that shares the answer's identifier.

#include <QRadioButton>

#include "params/parameter_fixture.h"

namespace bms {
namespace {

using test::ParameterPageTest;
using test::requestLine;

// In each language, the command sends 09A0001E with word 1 "00FFFFFF". The label keeps the waiting
// text until a setting-mode answer arrives on 09A1001F.
TEST_F(ParameterPageTest, SettingModeCommandAndItsAnswersInEitherLanguage) {
    struct Case {
        const char* language;
        const char* waiting;
        const char* entered;
        const char* failed;
    };
    const Case cases[] = {
        {"简体中文单选框", "请稍候，如果超过几秒没有响应，请检查通信线路等", "已经进入设定模式",
         "未能进入设定模式，请检查BMC状态等。"},
        {"英文单选框",
         "Please wait. If there is no response after a few seconds, please check the "
         "communication line or other",
         "The setting mode has been entered",
         "Failed to enter the setting mode. Please check the BMC status,etc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        control<QRadioButton>(c.language)->click();
        press("发送进入设定模式的按钮");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A0001E", "00FFFFFF", "FFFFFFFF")});
        EXPECT_EQ(text("BMC响应设定模式命令的标签"), QString::fromUtf8(c.waiting));

        // Byte 0 set to 01 marks the retry start's answer. It fills the retry label and leaves the
        // setting-mode label waiting.
        receive("09A1001F", "01AAFFFF");  // the retry start's answer
        EXPECT_EQ(text("BMC响应设定模式命令的标签"), QString::fromUtf8(c.waiting));
        EXPECT_EQ(text("重新尝试启动回应显示标签"), QStringLiteral("BMS is received"));
        // Byte 0 is 00 and byte 1 is AA, so the mode was entered.
        receive("09A1001F", "00AAFFFF");
        EXPECT_EQ(text("BMC响应设定模式命令的标签"), QString::fromUtf8(c.entered));
        EXPECT_FALSE(window.errors().isRaised());
        // Byte 1 set to 55 is a failure, which also raises the error notice. The notice is cleared
        // before the next language so the next check starts clean.
        receive("09A1001F", "0055FFFF");
        EXPECT_EQ(text("BMC响应设定模式命令的标签"), QString::fromUtf8(c.failed));
        EXPECT_TRUE(window.errors().isRaised());
        window.errors().clear();
    }
}

}  // namespace
}  // namespace bms
