#pragma once

// Keeps the pack's trend and the CSV recorder fed from the live telemetry for as long as the
// main window lives, so the trend window shows the last minutes when it opens and a recording
// goes on when it closes. The trend starts anew when the engineer opens a link; a link that
// was lost and opens again goes on after a gap.

#include <QDateTime>
#include <QObject>

#include <functional>

#include "trends/csv_recorder.h"
#include "trends/trend_model.h"

namespace bms {

class LiveTelemetry;
class Session;

class TrendFeed : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    TrendFeed(LiveTelemetry& telemetry, Session& session, QObject* parent = nullptr);

    LiveTelemetry& telemetry() { return telemetry_; }
    TrendModel& model() { return model_; }
    CsvRecorder& recorder() { return recorder_; }
    // The time stamps of samples and rows; tests set their own clock.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    QDateTime now() const { return clock_(); }

signals:
    void sampleAdded();

private:
    LiveTelemetry& telemetry_;
    Clock clock_;
    TrendModel model_;
    CsvRecorder recorder_;
    bool lost_ = false;  // the link was lost and not closed by the engineer since
};

}  // namespace bms
