#include "trends/csv_recorder.h"

#include "trends/csv_rows.h"

#include <algorithm>

namespace bms {

CsvRecorder::CsvRecorder(const LiveTelemetry& telemetry, Clock clock, QObject* parent)
    : QObject(parent), telemetry_(telemetry), clock_(std::move(clock)) {
    connect(&timer_, &PeriodTimer::tick, this, &CsvRecorder::writeTick);
    connect(&telemetry, &LiveTelemetry::viewedCellsChanged, this, [this] {
        if (isRecording() && telemetry_.viewedCells() && telemetry_.viewedCells()->complete)
            arrived_[telemetry_.viewedCells()->bic] = *telemetry_.viewedCells();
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
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file_.errorString();
        return false;
    }
    bytes_ = 0;
    rows_ = 0;
    arrived_.clear();
    startedAt_ = clock_();
    if (!write(csvHeader())) {
        *error = file_.errorString();
        file_.close();
        return false;
    }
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
    QStringList rows;
    if (arrived_.empty()) rows << csvRow(now, telemetry_.pack(), std::nullopt);
    for (const auto& [bic, cells] : arrived_) rows << csvRow(now, telemetry_.pack(), cells);
    arrived_.clear();
    for (const QString& row : rows) {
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

bool CsvRecorder::write(const QString& line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    if (file_.write(bytes) != bytes.size() || !file_.flush()) return false;
    bytes_ += bytes.size();
    return true;
}

}  // namespace bms
