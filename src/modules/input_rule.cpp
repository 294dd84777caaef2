/*
 * Checks an editor's input against an InputRule and encodes it as word 2, and describes for tool
 * tips and error notices what each rule accepts. Integer text goes through integerWord, which
 * narrows the rule's range to 0 and to the largest value the register field can hold. Decimal text
 * must be finite and must meet the low bound, and is then sent as the hex of a single. A selection
 * sends its combo box index. acceptedInput applies the same table and the same narrowing, so the
 * hint matches the check.
 */
#include "modules/input_rule.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

#include "controls/widgets.h"
#include "core/codecs.h"

namespace bms {
namespace {

// The largest unsigned value the field holds; for a 2-byte kind this is 2^16 − 1 = 65535.
double fieldMaximum(ValueKind kind) {
    return std::ldexp(1.0, 8 * valueBytes(kind)) - 1;
}

std::optional<QString> integerWord(const InputRule& rule, ValueKind kind, const QString& text) {
    if (!isSignedInteger(text)) return std::nullopt;
    const std::optional<std::int64_t> value = parseCheckedInt(text);
    // Negative text fails even when the rule's low is below 0. A value above the field's maximum
    // fails rather than wrapping, and text that parseCheckedInt cannot read also fails.
    const double low = std::max(rule.low, 0.0);
    const double high = std::min(rule.high, fieldMaximum(kind));
    if (!value || double(*value) < low || double(*value) > high) return std::nullopt;
    return integerWord(kind, *value);
}

// The form each rule asks for and whether its low bound is open; integers are also held to
// 0 and to the register's field.
struct RuleForm {
    InputRule::Kind kind;
    AcceptedInput::Form form;
    bool lowBounded;
    bool lowExcluded;
};

// Kind::None has no entry here, so for it acceptedInput returns a value with only the unit set.
constexpr RuleForm kRuleForms[] = {
    {InputRule::Kind::Integer, AcceptedInput::Form::Integer, true, false},
    {InputRule::Kind::AtLeast, AcceptedInput::Form::Decimal, true, false},
    {InputRule::Kind::Above, AcceptedInput::Form::Decimal, true, true},
    {InputRule::Kind::AnyNumber, AcceptedInput::Form::Decimal, false, false},
    {InputRule::Kind::Selection, AcceptedInput::Form::Item, false, false},
};

}  // namespace

AcceptedInput acceptedInput(const InputRule& rule, ValueKind kind, const char* unit) {
    AcceptedInput accepted{.unit = unit};
    const auto* form = std::ranges::find(kRuleForms, rule.kind, &RuleForm::kind);
    if (form == std::end(kRuleForms)) return accepted;
    accepted.form = form->form;
    accepted.lowExcluded = form->lowExcluded;
    if (form->lowBounded) accepted.low = rule.low;
    if (rule.kind == InputRule::Kind::Integer) {
        accepted.low = std::max(rule.low, 0.0);
        accepted.high = std::min(rule.high, fieldMaximum(kind));
    }
    // Items run from 0 to high, so selection(3) gives high 3 and a count of 4.
    if (rule.kind == InputRule::Kind::Selection) accepted.count = int(rule.high) + 1;
    return accepted;
}

bool isFiniteDecimal(const QString& text) {
    return isDecimalNumber(text) && std::isfinite(parseSingle(text));
}

std::optional<QString> encodeInput(const InputRule& rule, ValueKind kind, const QWidget* editor) {
    using Kind = InputRule::Kind;
    const QString text = editorText(editor);
    switch (rule.kind) {
        case Kind::None:
            return std::nullopt;
        case Kind::Integer:
            return integerWord(rule, kind, text);
        case Kind::AtLeast:
        case Kind::Above:
        case Kind::AnyNumber: {
            if (!isFiniteDecimal(text)) return std::nullopt;
            const double value = parseReal(text);
            // AtLeast lets a value fall below low by up to kDecimalTolerance, while Above allows
            // no tolerance. The negated comparisons also reject a NaN.
            if (rule.kind == Kind::AtLeast && !(value >= rule.low - kDecimalTolerance))
                return std::nullopt;
            if (rule.kind == Kind::Above && !(value > rule.low)) return std::nullopt;
            return floatToHex8(text);
        }
        case Kind::Selection: {
            const auto* combo = qobject_cast<const QComboBox*>(editor);
            // With no combo box or no current item the index is −1, which fails the check.
            const int index = combo ? combo->currentIndex() : -1;
            if (index < 0 || index > rule.high) return std::nullopt;
            return integerWord(kind, index);
        }
    }
    // Reached only by a Kind value outside the enumerators, and then nothing is sent.
    return std::nullopt;
}

}  // namespace bms
