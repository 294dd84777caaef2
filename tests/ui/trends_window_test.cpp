// The trend window as the engineer opens it: each chart says what it draws, in the display
// language, and the whole window stays on the screen it opens on, however low it was placed.

#include <QJsonArray>
#include <QJsonObject>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "controls/window_registry.h"
#include "support/main_window_fixture.h"
#include "ui/snapshot.h"

namespace bms::test {
namespace {

class TrendsWindowTest : public MainWindowTest {
protected:
    // The trend window's controls as a snapshot records them.
    QJsonObject trendControls() {
        for (const QJsonValue& shown :
             snapshot(window).object()[QStringLiteral("windows")].toArray())
            if (shown[QStringLiteral("name")] == QStringLiteral("TrendsWindow"))
                return shown[QStringLiteral("controls")].toObject();
        ADD_FAILURE() << "no trend window in the snapshot";
        return {};
    }
};

TEST_F(TrendsWindowTest, EachChartHasATitleInTheDisplayLanguage) {
    struct Title {
        const char* label;
        const char* chinese;
        const char* english;
    };
    const Title titles[] = {
        {"packVoltageChartTitle", "总电压（V）", "Pack voltage (V)"},
        {"packCurrentChartTitle", "电流（A）", "Current (A)"},
        {"socChartTitle", "SOC（%）", "State of charge (%)"},
        {"cellSpreadChartTitle", "单体压差（mV）", "Cell voltage spread (mV)"},
    };
    window.windows().open(WindowId::Trends);
    for (const char* radio : {"英文单选框", "简体中文单选框"}) {
        control<QRadioButton>(radio)->click();
        const bool english = std::string_view(radio) == "英文单选框";
        const QJsonObject controls = trendControls();
        for (const Title& title : titles) {
            const QJsonObject label = controls[QString::fromUtf8(title.label)].toObject();
            EXPECT_EQ(label[QStringLiteral("text")].toString(),
                      QString::fromUtf8(english ? title.english : title.chinese))
                << title.label;
            EXPECT_TRUE(label[QStringLiteral("visible")].toBool()) << title.label;
        }
    }
}

TEST_F(TrendsWindowTest, OpensWhollyOnTheScreen) {
    QWidget* trends = window.windows().open(WindowId::Trends);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(trends));
    const QRect area = trends->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(trends->frameGeometry()))
        << "screen " << area.width() << "x" << area.height() << ", window at " << trends->x() << ","
        << trends->y() << " " << trends->frameGeometry().width() << "x"
        << trends->frameGeometry().height();

    // Hidden and shown again low on the screen: moved up, not cut off.
    trends->hide();
    trends->move(area.x(), area.bottom() - 100);
    trends->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(trends));
    EXPECT_TRUE(area.contains(trends->frameGeometry()))
        << "window at " << trends->x() << "," << trends->y();
}

}  // namespace
}  // namespace bms::test
