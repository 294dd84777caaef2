/*
 * Keeps the bytes after the last line end in pending_ across calls and hands each finished line to
 * the sink. The framing given at construction picks which of the two cutters append uses.
 */
#include "core/line_assembler.h"

#include <utility>

namespace bms {

bool LineAssembler::append(QByteArrayView bytes, const LineSink& sink) {
    return framing_ == Framing::LineFeed ? appendLineFeedFramed(bytes, sink)
                                         : appendCrLfFramed(bytes, sink);
}

bool LineAssembler::appendLineFeedFramed(QByteArrayView bytes, const LineSink& sink) {
    bool kept = true;
    for (char c : bytes) {
        if (c == '\n') {
            pending_.append("\r\n");
            if (!sink(std::exchange(pending_, {}))) {
                pending_.clear();
                return kept;
            }
        } else if (c != '\r') {
            pending_.append(c);
            // The size is checked after every byte, so an overlong line is dropped while it grows.
            // The bytes after its line feed then start a fresh line.
            if (pending_.size() > kMaxPendingBytes) {
                pending_.clear();
                kept = false;
            }
        }
    }
    return kept;
}

bool LineAssembler::appendCrLfFramed(QByteArrayView bytes, const LineSink& sink) {
    pending_.append(bytes);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = pending_.indexOf("\r\n", start);
        if (end < 0) break;
        // A copy: the sink may close the link, which clears what is pending.
        const QByteArray line = pending_.sliced(start, end + 1 - start);
        // For "AB\r\nC", end is 2, the line is "AB\r" and start becomes 4, which leaves "C"
        // pending.
        start = end + 2;
        if (!sink(line)) {
            pending_.clear();
            return true;
        }
    }
    pending_.remove(0, start);
    // The limit is checked only after the cut lines are removed, so one large block of whole lines
    // is never dropped.
    if (pending_.size() <= kMaxPendingBytes) return true;
    pending_.clear();
    return false;
}

}  // namespace bms
