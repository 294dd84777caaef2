// What the parameter editors accept: their tool tips in both languages, following a language
// switch, and the error notice that names the refused field below its own text.

#include <QLabel>
#include <QRadioButton>

#include "controls/window_registry.h"
#include "core/session.h"
#include "params/parameter_fixture.h"

namespace bms {
namespace {

using test::ParameterPageTest;

class InputHintTest : public ParameterPageTest {
protected:
    void useLanguage(Language language) {
        control<QRadioButton>(language == Language::Chinese ? "简体中文单选框" : "英文单选框")
            ->click();
    }
    QString toolTip(const char* editor) {
        return window.controls().widget(QString::fromUtf8(editor))->toolTip();
    }
};

TEST_F(InputHintTest, EveryCheckKindDescribesItsRangeAndUnitInBothLanguages) {
    struct Case {
        const char* editor;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        // Integers: the row's range within the field, bounds closed.
        {"充电终止电压设定编辑框", "可输入：整数，1 至 65535（含两端），单位 mV",
         "Accepts: integer, from 1 to 65535 (both included), unit mV"},
        {"极限低温保护设定编辑框", "可输入：整数，-100 至 120（含两端），单位 °C",
         "Accepts: integer, from -100 to 120 (both included), unit °C"},
        {"温度恢复回差设定编辑框", "可输入：整数，0 至 127（含两端），单位 °C",
         "Accepts: integer, from 0 to 127 (both included), unit °C"},
        // BIC rows: positive and unsigned counts in one byte, no unit.
        {"BIC地址设定编辑框", "可输入：整数，1 至 255（含两端）",
         "Accepts: integer, from 1 to 255 (both included)"},
        {"BIC温度传感器数量设定编辑框", "可输入：整数，0 至 255（含两端）",
         "Accepts: integer, from 0 to 255 (both included)"},
        {"指定BIC地址编辑框", "可输入：整数，1 至 255（含两端）",
         "Accepts: integer, from 1 to 255 (both included)"},
        // Decimals: an open low bound without a high one, and tenths in a closed range.
        {"修改额定容量编辑框", "可输入：小数，大于 0（不含 0），单位 Ah",
         "Accepts: decimal number, above 0 (0 excluded), unit Ah"},
        {"标定SOC输入编辑框", "可输入：小数，0 至 100（含两端），单位 %",
         "Accepts: decimal number, from 0 to 100 (both included), unit %"},
        // A selection.
        {"自动开放电选择组合框", "可输入：列表中的 2 项之一",
         "Accepts: one of the 2 items of the list"},
        // The calibration page's inputs, from the calibration checks.
        {"电流传感器参数输入编辑框", "可输入：小数，大于 0.0000001（不含 0.0000001），单位 A/mV",
         "Accepts: decimal number, above 0.0000001 (0.0000001 excluded), unit A/mV"},
        {"BMC型号选择组合框", "可输入：列表中的 3 项之一",
         "Accepts: one of the 3 items of the list"},
        {"直流充电口电流步进标定选择组合框", "可输入：列表中的 4 项之一",
         "Accepts: one of the 4 items of the list"},
        {"扩展电阻编辑框", "可输入：小数，不小于 0（含 0），单位 kΩ",
         "Accepts: decimal number, at least 0 (0 included), unit kΩ"},
        {"内置电阻RB编辑框", "可输入：小数，大于 0.0000001（不含 0.0000001），单位 kΩ",
         "Accepts: decimal number, above 0.0000001 (0.0000001 excluded), unit kΩ"},
        {"直流充电口电流传感器零位值编辑框", "可输入：整数，20000 至 40000（含两端）",
         "Accepts: integer, from 20000 to 40000 (both included)"},
    };
    // Chinese, English, and Chinese again: every switch rewrites the tips.
    for (const Language language : {Language::Chinese, Language::English, Language::Chinese}) {
        useLanguage(language);
        for (const Case& c : cases)
            EXPECT_EQ(toolTip(c.editor),
                      QString::fromUtf8(language == Language::Chinese ? c.chinese : c.english))
                << c.editor;
    }
}

TEST_F(InputHintTest, ARefusalNamesTheFieldBelowTheNoticeTextInTheCurrentLanguage) {
    struct Case {
        Language language;
        const char* edit;
        const char* text;
        const char* save;
        const char* detail;
    };
    const Case cases[] = {
        {Language::Chinese, "充电终止电压设定编辑框", "0", "保存充电终止电压按钮",
         "充电终止电压：可输入：整数，1 至 65535（含两端），单位 mV"},
        {Language::English, "充电终止电压设定编辑框", "3.3", "保存充电终止电压按钮",
         "Stop charge voltage: Accepts: integer, from 1 to 65535 (both included), unit mV"},
        {Language::Chinese, "BIC温度传感器数量设定编辑框", "256", "保存BIC温感数量按钮",
         "安装的温度传感器数量：可输入：整数，0 至 255（含两端）"},
        // Calibration: a zero point, and the first resistor refused (Rb, captioned by its name).
        {Language::Chinese, "电流传感器零位值编辑框", "19999", "手动设置电流传感器零位按钮",
         "电流传感器零位：可输入：整数，20000 至 40000（含两端）"},
        {Language::English, "内置电阻RB编辑框", "0", "总电压检测标定按钮",
         "Rb: Accepts: decimal number, above 0.0000001 (0.0000001 excluded), unit kΩ"},
        {Language::English, "电流传感器参数输入编辑框", "0", "电流检测标定按钮",
         "Sensor output value: Accepts: decimal number, above 0.0000001 (0.0000001 excluded), "
         "unit A/mV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        useLanguage(c.language);
        window.errors().clear();
        type(c.edit, c.text);
        press(c.save);
        EXPECT_EQ(window.errors().detail(), QString::fromUtf8(c.detail));
        EXPECT_TRUE(takeSent().isEmpty());

        window.session().statusRefreshTick();
        QWidget* notice = window.windows().find(WindowId::ErrorNotice);
        ASSERT_NE(notice, nullptr);
        auto* detail = notice->findChild<QLabel*>(QStringLiteral("errorFieldLabel"));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->text(), QString::fromUtf8(c.detail));
        EXPECT_FALSE(detail->isHidden());
        // The notice's own text stays as it was, below the field's line.
        const QString own = notice->findChild<QLabel*>(QStringLiteral("错误提示内容标签"))->text();
        EXPECT_TRUE(own.startsWith(c.language == Language::Chinese ? QStringLiteral("1、请检查")
                                                                   : QStringLiteral("1. Please")))
            << own.toStdString();
    }
}

// The closed link, not the field, refused the second save: the notice names the link and no
// longer the field of the first.
TEST_F(InputHintTest, AnErrorOfNoFieldNamesItsOwnCauseInsteadOfTheLastField) {
    type("充电终止电压设定编辑框", "0");
    press("保存充电终止电压按钮");
    window.session().statusRefreshTick();
    markConnected(false);
    type("充电终止电压设定编辑框", "3650");
    press("保存充电终止电压按钮");  // refused by the closed link, not by the check
    const QString notConnected =
        QStringLiteral("Not connected to the BMS: press Start first; nothing was sent");
    EXPECT_EQ(window.errors().detail(), notConnected);
    window.session().statusRefreshTick();
    QWidget* notice = window.windows().find(WindowId::ErrorNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("errorFieldLabel"))->text(), notConnected);
}

}  // namespace
}  // namespace bms
