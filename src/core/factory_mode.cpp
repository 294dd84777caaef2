#include "core/factory_mode.h"

#include <algorithm>

namespace bms {
namespace {

constexpr qsizetype kPrefixDigits = 6;

bool isAsciiHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

}  // namespace

FactoryMode FactoryMode::fromFileText(const QString& text) {
    FactoryMode mode;
    mode.enabled = !text.isEmpty();
    if (!mode.enabled) return mode;
    // An editor may add a line end or a byte-order mark; neither belongs to the identifier.
    QString trimmed = text.trimmed();
    if (trimmed.startsWith(QChar(0xFEFF))) trimmed = trimmed.mid(1).trimmed();
    const bool hex = std::all_of(trimmed.cbegin(), trimmed.cend(), isAsciiHexDigit);
    if (trimmed.size() == kPrefixDigits && hex) {
        mode.prefix = trimmed.toUpper();
        return mode;
    }
    mode.refused = trimmed;
    return mode;
}

}  // namespace bms
