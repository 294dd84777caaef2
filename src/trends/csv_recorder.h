#pragma once

// Records the live summary and the cells of every BIC that is read to a CSV file: at each
// tick of its rate one row, or one row per BIC whose cells arrived since the last tick (once
// all of a BIC's voltages are in, so a row never mixes two BICs). A summary value that did
// not arrive again since the last tick (since the start, for the first) is left empty rather
// than repeated as a new sample; each row ends with the age of the pack summary. Every
// tick's rows are flushed to the file as they are written, so nothing recorded is lost when
// the tool is killed.

#include <QDateTime>
#include <QFile>
#include <QObject>

#include <functional>
#include <map>

#include "controls/period_timer.h"
#include "core/live_telemetry.h"

namespace bms {

class CsvRecorder : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    CsvRecorder(const LiveTelemetry& telemetry, Clock clock, QObject* parent = nullptr);

    // Creates or replaces the file and writes the header; false with the reason when the file
    // cannot be written or a recording runs already.
    bool start(const QString& path, int periodMs, QString* error);
    void stop();
    bool isRecording() const { return file_.isOpen(); }

    QString path() const { return file_.fileName(); }
    qint64 bytesWritten() const { return bytes_; }
    qint64 elapsedMs() const;
    int rowsWritten() const { return rows_; }
    // Ticks at the recording rate while recording; tests drive it.
    PeriodTimer& timer() { return timer_; }

signals:
    // After the header and after every tick's rows.
    void progressed();
    void stopped(const QString& error);  // empty when the engineer stopped it

private:
    void writeTick();
    bool write(const QString& line);
    // The summary as a row gives it: only what arrived since the last tick.
    PackReading newSummary() const;

    const LiveTelemetry& telemetry_;
    Clock clock_;
    QFile file_;
    PeriodTimer timer_;
    QDateTime startedAt_;
    qint64 bytes_ = 0;
    int rows_ = 0;
    std::map<int, BicCells> arrived_;  // by BIC, since the last tick
    bool powerArrived_ = false;        // pack voltage and current, since the last tick
    bool extremesArrived_ = false;     // state of charge and cell extremes, since the last tick
    QDateTime summaryAt_;              // when a summary frame last arrived
};

}  // namespace bms
