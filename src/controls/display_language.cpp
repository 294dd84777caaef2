/*
 * Reads the display language from the main window's Chinese radio button on every call and picks a
 * message's wording by it.
 */
#include "controls/display_language.h"

#include <QRadioButton>

#include "controls/control_index.h"

namespace bms {

Language displayLanguage(const ControlIndex& main) {
    return main.get<QRadioButton>(QStringLiteral("简体中文单选框"))->isChecked()
               ? Language::Chinese
               : Language::English;
}

QString inDisplayLanguage(const ControlIndex& main, const char* chinese, const char* english) {
    return QString::fromUtf8(displayLanguage(main) == Language::Chinese ? chinese : english);
}

}  // namespace bms
