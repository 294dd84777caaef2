// What the English interface says reads as English: counts take the noun in the number that
// fits ("1 hour", "2 hours"), and captions are spelt right. Read from a snapshot, as a script
// would read them.

#include <QJsonArray>
#include <QJsonObject>
#include <QRadioButton>

#include "controls/window_registry.h"
#include "support/main_window_fixture.h"
#include "ui/snapshot.h"

namespace bms::test {
namespace {

class EnglishWordingTest : public MainWindowTest {
protected:
    EnglishWordingTest() { control<QRadioButton>("英文单选框")->click(); }

    // The text of `control` of the open window `name`, as the snapshot records it.
    QString shown(const char* name, const char* control) {
        for (const QJsonValue& open :
             snapshot(window).object()[QStringLiteral("windows")].toArray())
            if (open[QStringLiteral("name")].toString() == QLatin1StringView(name))
                return open[QStringLiteral("controls")][QString::fromUtf8(control)]
                           [QStringLiteral("text")]
                               .toString();
        ADD_FAILURE() << name << " is not open";
        return {};
    }
};

TEST_F(EnglishWordingTest, TimeEstimatesCountInHoursAndMinutes) {
    struct Case {
        const char* field;  // bytes 5-6 of 09A10005
        const char* text;
    };
    const Case cases[] = {
        {"C001", "Estimated charging time 1 minute"},
        {"C03C", "Estimated charging time 60 minutes"},
        {"C03D", "Estimated charging time 1 hour 1 minute"},
        {"4079", "Estimated duration of discharge 2 hours 1 minute"},
        {"4078", "Estimated duration of discharge 2 hours 0 minutes"},
    };
    for (const Case& c : cases) {
        dispatch(QByteArray("T,00000001,7,09A10005,00000000,00")
                     .append(c.field)
                     .append("37,\r\n")
                     .constData());
        EXPECT_EQ(shown("MainWindow", "充放电预计时间标签"), QString::fromUtf8(c.text));
    }
}

// "System has 1 BIC", "System has 4 BICs"; in Chinese the caption stays "个BIC".
TEST_F(EnglishWordingTest, TheInstalledBicCountTakesItsNoun) {
    struct Case {
        const char* count;  // byte 1 of the answer 09A10101
        bool chinese;
        const char* noun;
    };
    const Case cases[] = {
        {"01", false, "BIC"},
        {"04", false, "BICs"},
        {"01", true, "个BIC"},
        {"01", false, "BIC"},
    };
    EXPECT_EQ(shown("MainWindow", "系统安装BIC数量标记标签2"), QStringLiteral("BICs"))
        << "no count read yet";
    for (const Case& c : cases) {
        control<QRadioButton>(c.chinese ? "简体中文单选框" : "英文单选框")->click();
        dispatch(QByteArray("T,00000001,7,09A10101,")
                     .append(c.count)
                     .append("FFFFFF,FFFFFFFF,\r\n")
                     .constData());
        EXPECT_EQ(shown("MainWindow", "监视界面的安装BIC数量显示标签"),
                  QString::number(QByteArray(c.count).toInt()));
        EXPECT_EQ(shown("MainWindow", "系统安装BIC数量标记标签2"), QString::fromUtf8(c.noun))
            << c.count;
    }
}

TEST_F(EnglishWordingTest, CaptionsReadAsEnglish) {
    struct Case {
        const char* window;
        const char* control;
        const char* text;
    };
    const Case cases[] = {
        {"MainWindow", "系统安装BIC数量标记标签1", "System has"},
        {"MainWindow", "国标充电设置页面标题标签",
         "Needs the control module CCM-N4162 installed. This module is compatible with the "
         "communication protocol of the Chinese electric vehicle charging standard GB/T "
         "27930-2015."},
        {"LocationWindow", "读取5秒GPS信息按钮", "Read 5 seconds"},
    };
    window.windows().open(WindowId::Location);
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.window, c.control), QString::fromUtf8(c.text)) << c.control;
}

}  // namespace
}  // namespace bms::test
