/*
 * Writes queued reply lines to the device, either at once or piece by piece on a single-shot
 * timer. Each finished line passes through finishLine, which applies the drop and silence limits
 * and reports drained. withFaults counts lines as they are queued and replaces every Nth with a
 * malformed one, cycling through the malformation kinds. The device is held by a QPointer, so
 * writes are skipped once it is destroyed.
 */
#include "line_writer.h"

#include "malformed_line.h"

#include <algorithm>
#include <array>

namespace bms::sim {

namespace {

// Sizes of the pieces of a split line, used in turn, and the pause between two pieces.
constexpr std::array<qsizetype, 5> kPieceSizes{1, 4, 2, 7, 3};
constexpr int kPiecePauseMs = 1;

}  // namespace

LineWriter::LineWriter(QIODevice* device, const FaultOptions& faults, std::uint32_t bmcNumber,
                       QObject* parent)
    : QObject(parent), device_(device), faults_(faults), bmcNumber_(bmcNumber) {
    pieceTimer_.setSingleShot(true);
    pieceTimer_.setTimerType(Qt::PreciseTimer);
    pieceTimer_.setInterval(kPiecePauseMs);
    connect(&pieceTimer_, &QTimer::timeout, this, &LineWriter::writeNextPiece);
}

void LineWriter::send(const QString& line) {
    if (stopped_ || silent_) return;
    queue_.push_back(withFaults(line));
    if (!faults_.splitWrites) {
        // Without split writes the queue never holds more than this line, so it is written whole
        // and finished at once.
        if (device_) device_->write(queue_.front());
        queue_.pop_front();
        finishLine();
    } else if (!pieceTimer_.isActive()) {
        pieceTimer_.start();
    }
}

QByteArray LineWriter::withFaults(const QString& line) {
    const QByteArray bytes = line.toLatin1();
    ++linesQueued_;
    if (faults_.malformedEvery <= 0 || linesQueued_ % faults_.malformedEvery != 0) return bytes;
    const auto kind = static_cast<Malformation>(malformations_++ % kMalformationCount);
    return malformedLine(bytes, kind, bmcNumber_);
}

void LineWriter::setSilent(bool silent) {
    silent_ = silent;
    if (!silent_) return;
    // A line already begun is finished, so that the peer is left with whole lines.
    if (writtenOfFront_ > 0)
        queue_.erase(queue_.begin() + 1, queue_.end());
    else
        queue_.clear();
}

void LineWriter::writeNextPiece() {
    if (queue_.empty()) return;
    const QByteArray& line = queue_.front();
    // Piece sizes cycle across lines, not per line. From a fresh start, a 26-byte line goes out as
    // 1+4+2+7+3+1+4+2 and then 2, the last piece cut short by the min.
    const qsizetype size = kPieceSizes[static_cast<std::size_t>(pieces_++) % kPieceSizes.size()];
    const qsizetype count = std::min(size, line.size() - writtenOfFront_);
    if (device_) device_->write(line.constData() + writtenOfFront_, count);
    writtenOfFront_ += count;
    if (writtenOfFront_ == line.size()) {
        queue_.pop_front();
        writtenOfFront_ = 0;
        finishLine();
    }
    if (!queue_.empty() && !stopped_) pieceTimer_.start();
}

void LineWriter::finishLine() {
    ++linesWritten_;
    // Reaching dropAfter takes precedence over silentAfter and stops the writer for good;
    // lineLimitReached is emitted without drained.
    if (faults_.dropAfter > 0 && linesWritten_ >= faults_.dropAfter) {
        stopped_ = true;
        queue_.clear();
        pieceTimer_.stop();
        emit lineLimitReached();
        return;
    }
    if (faults_.silentAfter > 0 && linesWritten_ == faults_.silentAfter) {
        setSilent(true);
        emit silenceReached();
    }
    if (queue_.empty()) {
        emit drained();
    }
}

}  // namespace bms::sim
