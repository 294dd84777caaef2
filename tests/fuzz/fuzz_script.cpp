// Arbitrary text as a tool script: the parser either names the first wrong line or returns
// commands that each stand for one line of the text, in order.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/script_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const bms::ParsedScript script = bms::parseScript(text);
    const qsizetype lineCount = text.count(u'\n') + 1;
    if (script.error) {
        if (!script.commands.isEmpty() || script.error->line < 1 ||
            script.error->line > lineCount || script.error->reason.isEmpty())
            std::abort();
        return 0;
    }
    int previous = 0;
    for (const bms::ScriptCommand& command : script.commands) {
        if (command.line <= previous || command.line > lineCount) std::abort();
        previous = command.line;
    }
    return 0;
}
