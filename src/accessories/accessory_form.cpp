#include "accessories/accessory_form.h"

#include <QGridLayout>

#include "controls/widgets.h"
#include "core/codecs.h"

namespace bms {
namespace {

// The widest value a settings line takes: a 32-bit register in decimal (a user number of nine
// digits, say).
constexpr const char* kWidestSetting = "4294967295";

}  // namespace

void addSettingLine(QGridLayout* grid, int line, const SettingLine& setting,
                    const char* readCaption, const char* saveCaption) {
    grid->addWidget(makeLabel(setting.title, setting.titleCaption), line, 0);
    grid->addWidget(makeLabel(setting.value, "*"), line, 1);
    if (setting.read) grid->addWidget(makeButton(setting.read, readCaption), line, 2);
    QLineEdit* editor = setting.editor ? makeEdit(setting.editor) : nullptr;
    if (editor) keepRoomForText(editor, QString::fromLatin1(kWidestSetting));
    QPushButton* save = setting.save ? makeButton(setting.save, saveCaption) : nullptr;
    if (editor) grid->addWidget(editor, line, 3);
    if (save) grid->addWidget(save, line, 4);
    saveOnEnter(editor, save);
}

std::optional<qint64> integerInRange(const QString& text, qint64 low, qint64 high) {
    if (!isSignedInteger(text)) return std::nullopt;
    const std::optional<std::int64_t> value = parseCheckedInt(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return *value;
}

std::optional<qint64> chosenNumber(const QString& text) {
    if (const std::optional<std::int64_t> value = parseCheckedInt(text)) return *value;
    // Digits that overflow name no switch or sensor; anything else reads as its leading number.
    if (isSignedInteger(text)) return std::nullopt;
    return parseInt32(text);
}

}  // namespace bms
