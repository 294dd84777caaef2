#include "line_buffer.h"

namespace bms::sim {

namespace {

// No request comes near this length; a peer that never sends a line feed must not make the
// buffer grow without end.
constexpr qsizetype kMaxLineLength = 4096;

}  // namespace

QList<QByteArray> LineBuffer::append(QByteArrayView data) {
    pending_.append(data);
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n', start)) {
        QByteArray line = pending_.sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        lines.append(line);
        start = end + 1;
    }
    pending_.remove(0, start);
    if (pending_.size() > kMaxLineLength) pending_.clear();
    return lines;
}

}  // namespace bms::sim
