#pragma once

// The position module's report frames: a time frame (operation 0x10) with the fix flag, and
// latitude (0x11) and longitude (0x12) frames of whole degrees and minutes plus a single
// holding the fraction of a minute.

#include <QLatin1StringView>
#include <QString>

#include <optional>

namespace bms::location {

// Flag bit 7 of frame byte 1: fix valid, north, east.
bool flagSet(QLatin1StringView word1);

// "hh:mm:ss.mmm" from the time of day hhmmss in word 2 (cut to six digits) and the
// milliseconds in frame bytes 2-3 (their last three digits).
QString timeText(QLatin1StringView word1, QLatin1StringView word2);

// Degrees, ".", and eight decimals of degrees, worked out in single precision as the module
// does; none when the fraction is not a finite number.
std::optional<QString> positionText(QLatin1StringView word1, QLatin1StringView word2);

}  // namespace bms::location
