#pragma once

// TrendsWindow: the pack voltage, current, state of charge and cell voltage spread over the
// last minutes, and the CSV recording of the live values. It only shows what the trend feed
// keeps; closing it stops neither the trend nor a recording.

#include <QList>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "controls/period_timer.h"

class QComboBox;
class QLabel;
class QLineEdit;

class QChart;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace bms {

class TrendFeed;

class TrendsWindow : public QWidget {
    Q_OBJECT
public:
    enum Plot { PackVoltage, PackCurrent, StateOfCharge, CellSpread, kPlots };
    // The spans the engineer can pick, in minutes.
    static constexpr std::array<int, 5> kSpanMinutes = {1, 5, 10, 30, 60};
    // The recording rates, in milliseconds.
    static constexpr std::array<int, 5> kRatesMs = {500, 1000, 2000, 5000, 10000};
    // During a burst the plots are drawn again at most once per this much sample time; the
    // last samples of a burst show this long after they came at the latest.
    static constexpr int kRedrawMs = 200;

    explicit TrendsWindow(TrendFeed& feed, QWidget* parent = nullptr);

    TrendFeed& feed() { return feed_; }
    // The lines drawn, one per run of samples without a gap.
    QList<QList<QPointF>> lines(Plot plot) const;

private:
    struct PlotView {
        QChart* chart = nullptr;
        std::vector<QLineSeries*> lines;  // as many as the most runs drawn so far
        QDateTimeAxis* time = nullptr;
        QValueAxis* value = nullptr;
    };

    // Draws each run as a line of its own; lines left over are emptied.
    void drawRuns(PlotView& view, const QList<QList<QPointF>>& runs);

    void showEvent(QShowEvent* event) override;
    void keepOnScreen();

    QWidget* buildPlot(Plot plot);
    QWidget* buildRecordingGroup();
    void follow();
    void redraw();
    void chooseFile();
    void startRecording();
    void showRecording();

    TrendFeed& feed_;
    std::array<PlotView, kPlots> plots_;
    QComboBox* span_ = nullptr;
    QLineEdit* path_ = nullptr;
    QComboBox* rate_ = nullptr;
    QLabel* size_ = nullptr;
    QLabel* duration_ = nullptr;
    QLabel* status_ = nullptr;
    // Keeps the duration moving between rows at slow rates.
    PeriodTimer display_;
    QTimer pendingRedraw_;
    std::optional<qint64> drawnUpTo_;  // the newest sample time drawn
};

}  // namespace bms
