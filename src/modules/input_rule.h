#pragma once

// The checks an edit box or combo box must pass before its value is written to a register,
// and the word 2 the value is sent as. A failed check sends nothing; the caller raises the
// error notice.

#include <QString>

#include <limits>
#include <optional>

#include "controls/input_hint.h"
#include "modules/register_frame.h"

class QWidget;

namespace bms {

struct InputRule {
    enum class Kind : quint8 {
        None,       // nothing to check (the row has no editor)
        Integer,    // a signed integer in [low, high], and within the register's field
        AtLeast,    // a decimal number not below low (0.0000001 of tolerance)
        Above,      // a decimal number above low
        AnyNumber,  // any decimal number
        Selection,  // a combo box item in 0..high
    };
    Kind kind = Kind::None;
    double low = 0;
    double high = std::numeric_limits<double>::infinity();
};

namespace rule {
inline constexpr InputRule integer(double low,
                                   double high = std::numeric_limits<double>::infinity()) {
    return {InputRule::Kind::Integer, low, high};
}
inline constexpr InputRule atLeast(double low) {
    return {InputRule::Kind::AtLeast, low};
}
inline constexpr InputRule above(double low) {
    return {InputRule::Kind::Above, low};
}
inline constexpr InputRule anyNumber() {
    return {InputRule::Kind::AnyNumber};
}
inline constexpr InputRule selection(int last) {
    return {InputRule::Kind::Selection, 0, double(last)};
}
}  // namespace rule

// What an editor checked by `rule` accepts, for its tool tip and the error notice. `unit` is
// the unit as the window shows it (nullptr or "": none).
AcceptedInput acceptedInput(const InputRule& rule, ValueKind kind, const char* unit = nullptr);

// A decimal number whose value, as the single it is sent as, is finite.
bool isFiniteDecimal(const QString& text);

// Word 2 for the editor's current input, or nothing when the input fails the rule. Integers
// beyond the register's field (0..255 for a byte, 0..65535 for two bytes, 0..4294967295 for
// four) fail too, so that no value is sent wrapped.
std::optional<QString> encodeInput(const InputRule& rule, ValueKind kind, const QWidget* editor);

}  // namespace bms
