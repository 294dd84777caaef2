#pragma once

// One received CAN frame: identifier and the two data words, each exactly 8 hex digits
// (the dispatcher refuses anything else). Word 1 carries frame bytes 0-3, word 2 bytes 4-7;
// values inside a word are big-endian. The views point into the received line and live only
// while the frame is being routed.

#include <QLatin1StringView>

#include <cstdint>

#include "core/codecs.h"

namespace bms {

struct CanFrame {
    QLatin1StringView id;
    QLatin1StringView word1;
    QLatin1StringView word2;

    // Frame bytes first..first+count-1 (0-7, within one word) as an unsigned value.
    std::int64_t bytes(int first, int count) const {
        const QLatin1StringView word = first < 4 ? word1 : word2;
        return hexToInt(word.sliced((first % 4) * 2, count * 2));
    }
    // The two hex characters of one frame byte (0-7).
    QLatin1StringView byteText(int index) const {
        return (index < 4 ? word1 : word2).sliced((index % 4) * 2, 2);
    }
};

}  // namespace bms
