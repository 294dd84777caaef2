#pragma once

// Cuts received bytes into gateway lines. On the serial link a line feed ends a line and
// carriage returns are dropped (the line is handed on with CR LF); on TCP a CR LF ends a line
// (the line is handed on with its CR, without the LF). Bytes that never reach a line end are
// dropped once more than kMaxPendingBytes wait, so a peer sending garbage cannot grow memory.

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace bms {

class LineAssembler {
public:
    enum class Framing { LineFeed, CarriageReturnLineFeed };
    static constexpr int kMaxPendingBytes = 4096;

    // Gets each complete line; returns false to stop (the link was closed by the line), which
    // drops the bytes not yet cut.
    using LineSink = std::function<bool(QByteArrayView line)>;

    explicit LineAssembler(Framing framing) : framing_(framing) {}

    // Returns false when pending bytes without a line end were dropped.
    bool append(QByteArrayView bytes, const LineSink& sink);
    void clear() { pending_.clear(); }
    qsizetype pendingBytes() const { return pending_.size(); }

private:
    bool appendLineFeedFramed(QByteArrayView bytes, const LineSink& sink);
    bool appendCrLfFramed(QByteArrayView bytes, const LineSink& sink);

    Framing framing_;
    QByteArray pending_;
};

}  // namespace bms
