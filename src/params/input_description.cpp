#include "params/input_description.h"

#include <QLabel>

#include <algorithm>
#include <limits>

#include "controls/control_index.h"
#include "params/parameter_coding.h"

namespace bms {
namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The form each check asks for and the smallest value its form lets through.
struct CheckForm {
    InputCheck check;
    AcceptedInput::Form form;
    double floor;
};

constexpr CheckForm kCheckForms[] = {
    {InputCheck::SignedInteger, AcceptedInput::Form::Integer, -kUnbounded},
    {InputCheck::UnsignedInteger, AcceptedInput::Form::Integer, 0},
    {InputCheck::PositiveInteger, AcceptedInput::Form::Integer, 1},
    {InputCheck::Decimal, AcceptedInput::Form::Decimal, -kUnbounded},
    {InputCheck::ItemSelected, AcceptedInput::Form::Item, -kUnbounded},
};

// A decimal row in tenths travels as an integer count of tenths.
double fieldScale(ValueCoding coding) {
    return coding == ValueCoding::Tenths16 ? 10 : 1;
}

}  // namespace

AcceptedInput acceptedInput(InputCheck check, const ValueRange& range, ValueCoding coding,
                            const char* unit) {
    const auto* found = std::ranges::find(kCheckForms, check, &CheckForm::check);
    const CheckForm form = found == std::end(kCheckForms)
                               ? CheckForm{check, AcceptedInput::Form::Integer, -kUnbounded}
                               : *found;
    AcceptedInput accepted{.form = form.form, .unit = unit};
    const double scale = fieldScale(coding);
    const double fieldLow = fieldMinimum(coding) / scale;
    accepted.low = std::max({range.low, fieldLow, form.floor});
    accepted.high = std::min(range.high, fieldMaximum(coding) / scale);
    // The range's own low bound is the only one that may be open; a field or form bound
    // above it is closed.
    accepted.lowExcluded = range.lowExclusive && accepted.low == range.low &&
                           accepted.form == AcceptedInput::Form::Decimal;
    return accepted;
}

AcceptedInput acceptedInput(const ParameterRow& row) {
    AcceptedInput accepted = acceptedInput(row.check, row.range, row.coding, row.place.unit);
    accepted.count = int(row.items.size());
    if (!row.items.empty()) accepted.form = AcceptedInput::Form::Item;
    return accepted;
}

void describeEditor(const ControlIndex& window, QWidget* editor, const AcceptedInput& accepted) {
    setInputHint(editor, accepted, displayLanguage(window));
}

QString refusalOf(const ControlIndex& window, const char* captionLabel, const QWidget* editor) {
    const QString caption = captionLabel ? window.get<QLabel>(captionLabel)->text() : QString();
    return refusalDetail(caption, editor, displayLanguage(window));
}

}  // namespace bms
