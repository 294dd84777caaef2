/*
 * Routes received CAN frames to decoders through the routing table. The constructor splits the
 * table into exact rows, sorted for binary search, and prefix rows, compared after a shift. route
 * gathers the matching rows, puts them back into table order and calls the decoder of each row
 * whose window is open, after first handing every frame to the monitor decoder. It also marks
 * which of the six summary frames have arrived and sets summaryComplete once a full set is in,
 * until takeSummaryComplete reads and clears it.
 */
#include "core/frame_router.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace bms {
namespace {

// The first of the six summary identifiers, 09A10001 to 09A10006.
constexpr quint32 kFirstSummaryId = 0x09A10001;

// Identifiers are compared as upper-case text, so only the digits 0-9 and A-F can match a
// row; the value of such a text stands for the text.
std::optional<quint32> upperHexValue(QLatin1StringView text) {
    // More than eight hex digits would not fit in 32 bits.
    if (text.size() > 8) return std::nullopt;
    quint32 value = 0;
    for (char c : text) {
        quint32 digit;
        if (c >= '0' && c <= '9')
            digit = quint32(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = quint32(c - 'A' + 10);
        else
            return std::nullopt;
        value = (value << 4) | digit;
    }
    return value;
}

}  // namespace

FrameRouter::FrameRouter() {
    const auto table = routeTable();
    for (int row = 0; row < int(table.size()); ++row) {
        const Route& route = table[row];
        const auto value = upperHexValue(QLatin1StringView(route.id));
        Q_ASSERT(value && QLatin1StringView(route.id).size() == route.length);
        // A prefix row keeps the bits below its digits out of the comparison: length 5 gives shift
        // 12, and 09A10001 >> 12 = 09A10 is compared with the row's five-digit value.
        if (route.length == 8)
            exactRows_.emplace_back(*value, row);
        else
            prefixRows_.push_back({*value, quint8(4 * (8 - route.length)), row});
    }
    std::sort(exactRows_.begin(), exactRows_.end());
}

void FrameRouter::setDecoder(DecoderSlot slot, FrameDecoder decoder) {
    decoders_[static_cast<int>(slot)] = std::move(decoder);
}

bool FrameRouter::applies(const Route& route) const {
    return route.window == WindowId::None || (isOpen_ && isOpen_(route.window));
}

void FrameRouter::route(const CanFrame& frame) {
    if (monitorDecoder_ && isOpen_ && isOpen_(WindowId::FrameMonitor)) monitorDecoder_(frame);

    const auto id = frame.id.size() == 8 ? upperHexValue(frame.id) : std::nullopt;
    if (!id) return;

    // The rows that match, in table order: at most a few.
    int matched[4];
    int count = 0;
    // Rows are never negative, so the pair (id, -1) sorts before every row with that id and
    // lower_bound lands on the first of them.
    auto exact = std::lower_bound(exactRows_.begin(), exactRows_.end(), std::pair(*id, -1));
    for (; exact != exactRows_.end() && exact->first == *id && count < 4; ++exact)
        matched[count++] = exact->second;
    for (const PrefixRoute& prefix : prefixRows_)
        if ((*id >> prefix.shift) == prefix.value && count < 4) matched[count++] = prefix.row;
    for (int i = 1; i < count; ++i)  // at most four: an insertion sort
        for (int j = i; j > 0 && matched[j - 1] > matched[j]; --j)
            std::swap(matched[j - 1], matched[j]);

    // Unsigned subtraction wraps identifiers below the first to huge values, so one comparison
    // covers 09A10001 to 09A10006 (differences 0 to 5).
    const bool summaryFrame = *id - kFirstSummaryId < 6;
    if (summaryFrame) summaryReceived_[*id - kFirstSummaryId] = true;
    const auto table = routeTable();
    for (int i = 0; i < count; ++i) {
        const Route& route = table[matched[i]];
        if (!applies(route)) continue;
        if (const auto& decoder = decoders_[static_cast<int>(route.slot)]) decoder(frame);
    }
    if (summaryFrame) {
        const auto& got = summaryReceived_;
        // A set needs the first four frames and either of the last two; the marks are then cleared
        // so the next set is collected from scratch.
        if ((got[4] || got[5]) && got[0] && got[1] && got[2] && got[3]) {
            summaryComplete_ = true;
            summaryReceived_.fill(false);
        }
    }
}

bool FrameRouter::takeSummaryComplete() {
    const bool complete = summaryComplete_;
    summaryComplete_ = false;
    return complete;
}

}  // namespace bms
