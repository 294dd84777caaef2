/*
 * Keeps eight signed one-byte thermal settings in a stored set and a temporary set that starts as
 * a copy of it. answer() reads the operation from the first two hex digits of the first word, the
 * item from the next two and, on a write, the value from the last two. It replies with the same
 * operation and item, an AA or 55 marker for known or unknown requests, and the current value.
 * Both request identifiers share one instance, so their sets persist between requests.
 */
#include "thermal_items.h"

#include "core/codecs.h"

#include <memory>

namespace bms::sim {

namespace {

// This item exists only in the stored set; in the temporary set it counts as unknown.
constexpr int kStoredOnlyItem = 7;

}  // namespace

// Cooling on at 35, off at 30; heating on at 5, off at 10; at most 8 degrees across the pack;
// cooling and heating enabled; temporary adjustments up to 5 degrees.
ThermalItems::ThermalItems() : stored_{35, 30, 5, 10, 8, 1, 1, 5}, temporary_(stored_) {}

QList<ReplyFrame> ThermalItems::answer(const CanRequest& request) {
    // A malformed first word gets no reply frame at all.
    if (request.word1.size() != 8 || !isHexText(request.word1)) return {};
    const bool stored = request.id == kStoredRequest;
    const QString operation = request.word1.left(2).toUpper();
    const int item = int(hexToInt(request.word1.mid(2, 2)));
    const bool write = operation == QLatin1StringView("01");
    const bool known = item < kItems && (stored || item != kStoredOnlyItem) &&
                       (write || operation == QLatin1StringView("00"));
    auto& values = stored ? stored_ : temporary_;
    // Only the last byte of the word is written, kept as a signed 8-bit value.
    if (known && write) values[item] = std::int8_t(hexToInt(request.word1.mid(6, 2)));
    // Unknown requests are answered with value 00 and the 55 marker, leaving both sets untouched.
    const QString value = known ? hex2(values[item]) : QStringLiteral("00");
    return {ReplyFrame{
        hex8(request.id + 0x10001),
        operation + hex2(item) + (known ? QStringLiteral("AA") : QStringLiteral("55")) + value,
        QStringLiteral("FFFFFFFF")}};
}

void installThermalItems(BmcResponder& responder) {
    // The shared pointer keeps the instance alive for as long as either handler is.
    auto items = std::make_shared<ThermalItems>();
    for (const std::uint32_t id : {ThermalItems::kStoredRequest, ThermalItems::kTemporaryRequest})
        responder.setHandler(id,
                             [items](const CanRequest& request) { return items->answer(request); });
}

}  // namespace bms::sim
