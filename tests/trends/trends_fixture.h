#pragma once

// A real main window whose trend feed runs on a test clock, with helpers that pass summary and
// cell frames through the real receive path.

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>

#include "controls/window_registry.h"
#include "core/codecs.h"
#include "support/main_window_fixture.h"
#include "trends/cell_chart_window.h"
#include "trends/trend_feed.h"
#include "trends/trends_window.h"

namespace bms::test {

class TrendsTest : public MainWindowTest {
protected:
    TrendsTest() : feed_(&trends()->feed()) {
        feed_->setClock([this] { return now; });
    }

    TrendsWindow* trends() {
        return qobject_cast<TrendsWindow*>(window.windows().open(WindowId::Trends));
    }
    CellChartWindow* cellChart() {
        return qobject_cast<CellChartWindow*>(window.windows().open(WindowId::CellChart));
    }
    // Lives as long as the main window, open or closed.
    TrendFeed& feed() { return *feed_; }
    // Closes it as the user does; the registry deletes it later, so do that now.
    void closeTrends() {
        window.windows().find(WindowId::Trends)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(window.windows().exists(WindowId::Trends));
    }
    // Opens the window when it is closed.
    const ControlIndex& trendControls() {
        trends();
        return *window.windows().controls(WindowId::Trends);
    }

    void receive(const QString& id, const QString& word1, const QString& word2) {
        window.gateway().dispatchLine(
            QStringLiteral("T,00000001,7,%1,%2,%3,\r\n").arg(id, word1, word2).toLatin1());
    }
    // 09A10003: current in word 1, voltage in word 2.
    void receivePower(const char* volts, const char* amperes) {
        receive(QStringLiteral("09A10003"), floatToHex8(amperes), floatToHex8(volts));
    }
    // 09A10004: state of charge in 0.1 %, highest and lowest cell in mV.
    void receiveExtremes(int socPermille, int highestMv, int lowestMv) {
        receive(QStringLiteral("09A10004"), hex4(socPermille) + hex4(highestMv),
                hex4(lowestMv) + QStringLiteral("1914"));
    }
    void receiveCell(int message, int bic, const QString& word1, const QString& word2) {
        receive(QStringLiteral("09A11%1").arg(message) + hex2(bic), word1, word2);
    }
    void startCellReading(int installed) {
        receive(QStringLiteral("09A10101"), hex2(installed) + QStringLiteral("FFFFFF"),
                QStringLiteral("FFFFFFFF"));
        control<QCheckBox>("读取单体信息选择框")->click();
    }

    QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);

private:
    TrendFeed* feed_;
};

}  // namespace bms::test
