/*
 * Writes a CSV recording paced by a PeriodTimer. Telemetry signals collect complete BIC cells, and
 * flags record which parts of the summary arrived. Each tick turns what arrived into rows, clears
 * it, and flushes. A failed write stops the recording and emits stopped with the file's error,
 * while stop() emits it with an empty text.
 */
#include "trends/csv_recorder.h"

#include "trends/csv_rows.h"

#include <algorithm>

namespace bms {

CsvRecorder::CsvRecorder(const LiveTelemetry& telemetry, Clock clock, QObject* parent)
    : QObject(parent), telemetry_(telemetry), clock_(std::move(clock)) {
    connect(&timer_, &PeriodTimer::tick, this, &CsvRecorder::writeTick);
    // Only complete cell sets are kept, and only while recording. A later set for the same BIC
    // replaces the earlier one within a tick.
    connect(&telemetry, &LiveTelemetry::viewedCellsChanged, this, [this] {
        if (isRecording() && telemetry_.viewedCells() && telemetry_.viewedCells()->complete)
            arrived_[telemetry_.viewedCells()->bic] = *telemetry_.viewedCells();
    });
    // These flags are set even when not recording; start() clears them, but summaryAt_ keeps the
    // time of the last frame.
    connect(&telemetry, &LiveTelemetry::packPowerChanged, this, [this] {
        powerArrived_ = true;
        summaryAt_ = clock_();
    });
    connect(&telemetry, &LiveTelemetry::cellExtremesChanged, this, [this] {
        extremesArrived_ = true;
        summaryAt_ = clock_();
    });
}

bool CsvRecorder::start(const QString& path, int periodMs, QString* error) {
    if (isRecording()) {
        *error = QStringLiteral("A recording is running");
        return false;
    }
    if (path.trimmed().isEmpty()) {
        *error = QStringLiteral("No file chosen");
        return false;
    }
    file_.setFileName(path);
    // Truncate empties an existing file, so a new recording replaces it.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file_.errorString();
        return false;
    }
    bytes_ = 0;
    rows_ = 0;
    arrived_.clear();
    powerArrived_ = false;
    extremesArrived_ = false;
    startedAt_ = clock_();
    // If the header cannot be written, the file is closed again, so isRecording() stays false.
    if (!write(csvHeader())) {
        *error = file_.errorString();
        file_.close();
        return false;
    }
    // A period of 0 becomes 1 ms, because setPeriod(0) is how stop() halts the timer.
    timer_.setPeriod(std::max(1, periodMs));
    emit progressed();
    return true;
}

void CsvRecorder::stop() {
    if (!isRecording()) return;
    timer_.setPeriod(0);
    file_.close();
    emit stopped(QString());
}

qint64 CsvRecorder::elapsedMs() const {
    return startedAt_.isValid() ? startedAt_.msecsTo(clock_()) : 0;
}

void CsvRecorder::writeTick() {
    if (!isRecording()) return;
    const QDateTime now = clock_();
    const PackReading& known = telemetry_.pack();
    // The connect button clears the summary: then its age means nothing either.
    const bool summaryKnown = known.volts || known.socPercent;
    // The age is the number of milliseconds from the last summary frame to this tick. It is left
    // empty when no summary is known or no frame has come yet.
    const std::optional<qint64> age = summaryKnown && summaryAt_.isValid()
                                          ? std::optional(summaryAt_.msecsTo(now))
                                          : std::nullopt;
    // This must run before the arrival flags are cleared below, because newSummary() reads them.
    const PackReading pack = newSummary();
    QStringList rows;
    // With no BIC arrived, one row carries the summary alone. Otherwise there is one row per BIC,
    // in ascending BIC order from the map, each repeating the same summary.
    if (arrived_.empty()) rows << csvRow(now, pack, std::nullopt, age);
    for (const auto& [bic, cells] : arrived_) rows << csvRow(now, pack, cells, age);
    arrived_.clear();
    powerArrived_ = false;
    extremesArrived_ = false;
    for (const QString& row : rows) {
        // On a failed write, the rows still left are dropped and the recording stops; rows_ counts
        // only the rows that were written.
        if (!write(row)) {
            const QString error = file_.errorString();
            timer_.setPeriod(0);
            file_.close();
            emit stopped(error);
            return;
        }
        ++rows_;
    }
    emit progressed();
}

// If only the pack voltage and current arrived, the row shows them, and the state of charge and
// cell extremes stay empty.
PackReading CsvRecorder::newSummary() const {
    PackReading pack = telemetry_.pack();
    if (!powerArrived_) {
        pack.volts.reset();
        pack.amperes.reset();
    }
    if (!extremesArrived_) {
        pack.socPercent.reset();
        pack.highestCellMv.reset();
        pack.lowestCellMv.reset();
    }
    return pack;
}

bool CsvRecorder::write(const QString& line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    // A short write or a failed flush both count as failure. bytes_ adds the UTF-8 size, newline
    // included, only on success.
    if (file_.write(bytes) != bytes.size() || !file_.flush()) return false;
    bytes_ += bytes.size();
    return true;
}

}  // namespace bms
