/*
 * Collects one setting's per-word acknowledgements and read replies, reporting completion only
 * once the first `words` flags are all set and then clearing that half of the state for the next
 * run.
 */
#include "accessories/wifi_state.h"

#include <algorithm>

namespace bms {

bool TextAssembly::acknowledge(int k, int words) {
    acknowledged[k] = true;
    if (!std::all_of(acknowledged.begin(), acknowledged.begin() + words, [](bool b) { return b; }))
        return false;
    acknowledged = {};
    return true;
}

std::optional<QByteArray> TextAssembly::receive(int k, int words, QByteArray wordBytes) {
    received[k] = true;
    bytes[k] = std::move(wordBytes);
    if (!std::all_of(received.begin(), received.begin() + words, [](bool b) { return b; }))
        return std::nullopt;
    QByteArray joined;
    for (int i = 0; i < words; ++i) joined += bytes[i];
    received = {};
    bytes = {};
    return joined;
}

}  // namespace bms
