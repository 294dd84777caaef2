#pragma once

// Destructive commands (clearing a counter, leaving the fault state) go out only when this
// text stands, exactly, in the edit box beside their button.

#include <QLatin1StringView>
#include <QString>

#include "controls/display_language.h"

namespace bms {

inline constexpr QLatin1StringView ConfirmationCode{"411"};

// The error notice's line for a command held back by a wrong code: what was not sent and the
// code to type, in the display language of `main`. The page shows the code beside the box, so
// saying it gives nothing away.
inline QString wrongConfirmationCodeDetail(const QString& command, const ControlIndex& main) {
    QString field = command.trimmed();
    while (field.endsWith(u'：') || field.endsWith(u':')) field.chop(1);
    return inDisplayLanguage(main, "%1：未发送，确认码不正确，请输入%2",
                             "%1: not sent, the confirmation code is wrong; type %2")
        .arg(field, ConfirmationCode);
}

}  // namespace bms
