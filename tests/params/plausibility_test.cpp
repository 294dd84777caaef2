// Saves beyond a limit of the same quantity, as last read: asked about in the main window's
// panel, sent on confirm, dropped on cancel; saves within the limits, or with no limit read,
// go out at once.

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include "params/parameter_fixture.h"
#include "params/parameter_row.h"
#include "params/plausibility.h"

namespace bms {
namespace {

using test::ParameterPageTest;
using test::requestLine;

class PlausibilityTest : public ParameterPageTest {
protected:
    PlausibilityTest() {
        control<QRadioButton>("简体中文单选框")->click();
        receive("09A10175", "0ED8FFFF");  // maximum limit V1: 3800 mV
        receive("09A10179", "09C4FFFF");  // minimum limit V2: 2500 mV
        receive("09A10191", "0037FFFF");  // highest temperature limit: 55 °C
        receive("09A10191", "01ECFFFF");  // lowest temperature limit: -20 °C
        takeSent();
    }
    bool asking() { return !control<QFrame>("plausibilityPanel")->isHidden(); }
    void save(const char* edit, const char* text, const char* button) {
        type(edit, text);
        press(button);
    }
};

TEST_F(PlausibilityTest, ASaveBeyondALimitAsksAndConfirmSendsIt) {
    save("恢复充电电压设定编辑框", "9000", "保存恢复充电电压按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    ASSERT_TRUE(asking());
    EXPECT_EQ(
        text("plausibilityLabel"),
        QStringLiteral("恢复充电电压 9000 mV 高于上次读到的 最高极限电压 3800 mV\n仍然保存吗？"));
    press("plausibilityConfirmButton");
    EXPECT_FALSE(asking());
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00182", "012328FF", "FFFFFFFF")});
    EXPECT_FALSE(window.errors().isRaised());
}

TEST_F(PlausibilityTest, CancelSendsNothing) {
    save("极限低温保护设定编辑框", "60", "保存极限低温保护按钮");  // above the 55 °C limit
    ASSERT_TRUE(asking());
    press("plausibilityCancelButton");
    EXPECT_FALSE(asking());
    EXPECT_TRUE(takeSent().isEmpty());
    // A later confirm has nothing left to send.
    press("plausibilityConfirmButton");
    EXPECT_TRUE(takeSent().isEmpty());
}

// What goes out is the value the panel asked about: a box changed since is checked anew, and
// asked about again where it passes a limit too.
TEST_F(PlausibilityTest, ConfirmSendsTheValueAskedAboutOrAsksAgainAboutAChangedBox) {
    struct Case {
        const char* changedTo;  // nullptr: the box is left as it was asked about
        const char* sent;       // on the first confirm; nullptr: asked again
    };
    const Case cases[] = {
        {nullptr, "012328FF"},  // 9000 mV, as asked
        {"9500", nullptr},      // beyond the limit as well: asked about anew
        {"3700", "010E74FF"},   // within the limits: saved as a plain save would
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changedTo ? c.changedTo : "unchanged");
        save("恢复充电电压设定编辑框", "9000", "保存恢复充电电压按钮");
        ASSERT_TRUE(asking());
        if (c.changedTo) type("恢复充电电压设定编辑框", c.changedTo);
        press("plausibilityConfirmButton");
        if (c.sent) {
            EXPECT_FALSE(asking());
            EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00182", c.sent, "FFFFFFFF")});
            continue;
        }
        EXPECT_TRUE(takeSent().isEmpty());
        ASSERT_TRUE(asking());
        EXPECT_TRUE(text("plausibilityLabel").startsWith(QStringLiteral("恢复充电电压 9500 mV")))
            << text("plausibilityLabel").toStdString();
        press("plausibilityConfirmButton");
        EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00182", "01251CFF", "FFFFFFFF")});
    }
    EXPECT_FALSE(window.errors().isRaised());
}

// One question at a time: a second save to be asked about is refused with the error notice
// naming the row that still waits, which stays asked about; a save within the limits goes out.
TEST_F(PlausibilityTest, ASecondHeldSaveIsRefusedNamingTheRowStillWaiting) {
    save("恢复充电电压设定编辑框", "9000", "保存恢复充电电压按钮");
    ASSERT_TRUE(asking());
    save("极限低温保护设定编辑框", "60", "保存极限低温保护按钮");  // above the 55 °C limit
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_TRUE(window.errors().detail().contains(QStringLiteral("恢复充电电压 仍在等待确认")))
        << window.errors().detail().toStdString();
    EXPECT_TRUE(takeSent().isEmpty());
    save("充电终止电压设定编辑框", "3600", "保存充电终止电压按钮");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00182", "000E10FF", "FFFFFFFF")});
    EXPECT_TRUE(text("plausibilityLabel").startsWith(QStringLiteral("恢复充电电压 9000 mV")));
    press("plausibilityConfirmButton");
    EXPECT_EQ(takeSent(), QList<QByteArray>{requestLine("09A00182", "012328FF", "FFFFFFFF")});
    // Answered, the panel asks again.
    save("极限低温保护设定编辑框", "60", "保存极限低温保护按钮");
    EXPECT_TRUE(asking());
}

TEST_F(PlausibilityTest, EachSideOfEachFamilyIsCompared) {
    struct Case {
        const char* edit;
        const char* save;
        const char* text;
        bool asks;
        bool refused = false;  // by the row's own check, with the error
    };
    const Case cases[] = {
        // Thresholds against both limits, the bounds themselves allowed.
        {"放电终止电压设定编辑框", "保存放电终止电压按钮", "2499", true},
        {"放电终止电压设定编辑框", "保存放电终止电压按钮", "2500", false},
        {"充电终止电压设定编辑框", "保存充电终止电压按钮", "3800", false},
        {"充电终止电压设定编辑框", "保存充电终止电压按钮", "3801", true},
        {"充电高温保护设定编辑框", "保存充电高温保护按钮", "56", true},
        {"放电低温保护设定编辑框", "保存放电低温保护按钮", "-21", true},
        {"放电低温保护设定编辑框", "保存放电低温保护按钮", "-20", false},
        // Limits against each other.
        {"最高极限电压设定编辑框", "保存最高极限电压按钮", "2400", true},
        {"最低极限电压设定编辑框", "保存最低极限电压按钮", "3900", true},
        {"极限高温保护设定编辑框", "保存极限高温保护按钮", "-30", true},
        // A difference is no threshold; an input the check refuses is refused, not asked.
        {"均衡开启压差设定编辑框", "保存均衡开启压差按钮", "9000", false},
        {"允许均衡温差设定编辑框", "保存允许均衡温差按钮", "100", false},
        {"恢复充电电压设定编辑框", "保存恢复充电电压按钮", "70000", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << ' ' << c.text);
        save(c.edit, c.text, c.save);
        EXPECT_EQ(asking(), c.asks);
        EXPECT_EQ(takeSent().isEmpty(), c.asks || c.refused);
        EXPECT_EQ(window.errors().isRaised(), c.refused);
        press("plausibilityCancelButton");
        window.errors().clear();
    }
}

TEST_F(PlausibilityTest, AThresholdRowLastReadBoundsTheLimitInEnglish) {
    control<QRadioButton>("英文单选框")->click();
    receive("09A10181", "0104B0FF");  // restore charge voltage: 1200 mV, below V2
    save("最低极限电压设定编辑框", "3000", "保存最低极限电压按钮");
    ASSERT_TRUE(asking());
    EXPECT_EQ(text("plausibilityLabel"),
              QStringLiteral("Minimum Limit Cell Voltage 3000 mV is above the Restore charge "
                             "voltage last read, 1200 mV\nSave anyway?"));
    EXPECT_EQ(text("plausibilityConfirmButton"), QStringLiteral("Save anyway"));
}

TEST(PlausibilityTable, EveryNamedRowIsAParameterRow) {
    QStringList labels;
    for (const std::span<const ParameterRow> table : allParameterTables())
        for (const ParameterRow& row : table) labels << QString::fromUtf8(row.valueLabel);
    for (const LimitFamily& family : limitFamilies()) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(family.maximum))) << family.maximum;
        EXPECT_TRUE(labels.contains(QString::fromUtf8(family.minimum))) << family.minimum;
        for (const char* threshold : family.thresholds)
            EXPECT_TRUE(labels.contains(QString::fromUtf8(threshold))) << threshold;
    }
}

}  // namespace
}  // namespace bms
