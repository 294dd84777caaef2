#include "params/editor_content.h"

#include "core/codecs.h"

namespace bms {
namespace {

int indexOf(std::span<const char* const> list, const QString& text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (text == QString::fromUtf8(list[i])) return int(i);
    return -1;
}

// The combo item whose saved index or text the BMC shows as `shown`.
int itemShowing(const ParameterRow& row, const QString& shown) {
    switch (row.display) {
        case ValueDisplay::Words:
            return indexOf(row.words, shown);
        case ValueDisplay::SignedByte: {
            // The index itself, shown as a number.
            const std::optional<std::int64_t> index =
                isSignedInteger(shown) ? parseCheckedInt(shown) : std::nullopt;
            return index && *index >= 0 && *index < std::int64_t(row.items.size()) ? int(*index)
                                                                                   : -1;
        }
        case ValueDisplay::ByCoding:
        case ValueDisplay::ValidSingle:
            break;
    }
    // Index rows show the item's text, item-text rows the text the item sends.
    return indexOf(row.items, shown);
}

}  // namespace

EditorContent editorContentShowing(const ParameterRow& row, const QString& shown) {
    if (row.items.empty()) return {shown, -1};
    const int index = itemShowing(row, shown);
    return {index < 0 ? QString() : QString::fromUtf8(row.items[std::size_t(index)]), index};
}

}  // namespace bms
