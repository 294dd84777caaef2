#pragma once

// How the value of a register reply is shown in its label.

#include <QLatin1StringView>
#include <QString>

#include <span>

#include "modules/register_frame.h"

namespace bms {

// The number with an engineering multiplier: three significant decimals below 10, two below
// 100, one below 1000, then the same in thousands ("k") and millions ("M"). A value within
// 0.0000001 under a band limit already belongs to the next band. Callers append the unit.
QString formatScaled(double value);

struct DisplayFormat {
    enum class Kind : quint8 {
        Hidden,     // the window's own code shows it
        Decimal,    // unsigned decimal; specialCode shows specialText instead
        Fixed,      // value x scale with `decimals` decimals, then unit
        FloatText,  // the single's shortest "%.6g" text
        Scaled,     // formatScaled(value x scale), then unit
        Names,      // code of characters 1-2 named by `names`, else otherText
        RawWord,    // data word 2 as received
        Text,       // otherText, whatever the value
    };
    Kind kind = Kind::Hidden;
    int decimals = 0;
    double scale = 1;
    const char* unit = "";
    std::span<const char* const> names = {};
    const char* otherText = "";
    int specialCode = -1;
    const char* specialText = "";
};

namespace show {
inline constexpr DisplayFormat hidden() {
    return {};
}
inline constexpr DisplayFormat decimal() {
    return {.kind = DisplayFormat::Kind::Decimal};
}
inline constexpr DisplayFormat decimalOr(int code, const char* text) {
    return {.kind = DisplayFormat::Kind::Decimal, .specialCode = code, .specialText = text};
}
inline constexpr DisplayFormat fixed(int decimals, double scale = 1, const char* unit = "") {
    return {.kind = DisplayFormat::Kind::Fixed, .decimals = decimals, .scale = scale, .unit = unit};
}
inline constexpr DisplayFormat floatText() {
    return {.kind = DisplayFormat::Kind::FloatText};
}
inline constexpr DisplayFormat scaled(const char* unit) {
    return {.kind = DisplayFormat::Kind::Scaled, .unit = unit};
}
inline constexpr DisplayFormat names(std::span<const char* const> names, const char* other) {
    return {.kind = DisplayFormat::Kind::Names, .names = names, .otherText = other};
}
inline constexpr DisplayFormat rawWord() {
    return {.kind = DisplayFormat::Kind::RawWord};
}
inline constexpr DisplayFormat text(const char* text) {
    return {.kind = DisplayFormat::Kind::Text, .otherText = text};
}
}  // namespace show

// The label text of a value reply; a null text for a hidden value.
QString formatReply(const DisplayFormat& format, ValueKind kind, QLatin1StringView word2);

}  // namespace bms
