#include "ui/script_command.h"

#include "controls/window_catalog.h"

namespace bms {
namespace {

// What follows the command word.
enum class Shape {
    Nothing,
    Window,         // WINDOW
    Control,        // WINDOW CONTROL
    ControlText,    // WINDOW CONTROL TEXT (the rest of the line, may be empty)
    ControlIndex,   // WINDOW CONTROL INDEX
    ControlSwitch,  // WINDOW CONTROL on|off
    Milliseconds,   // MS
    Path,           // PATH (the rest of the line)
};

struct Grammar {
    const char* word;
    ScriptVerb verb;
    Shape shape;
    const char* usage;
};

constexpr Grammar kGrammar[] = {
    {"open", ScriptVerb::Open, Shape::Window, "open WINDOW"},
    {"close", ScriptVerb::Close, Shape::Window, "close WINDOW"},
    {"click", ScriptVerb::Click, Shape::Control, "click WINDOW CONTROL"},
    {"type", ScriptVerb::Type, Shape::ControlText, "type WINDOW CONTROL TEXT"},
    {"select", ScriptVerb::Select, Shape::ControlIndex, "select WINDOW CONTROL INDEX"},
    {"check", ScriptVerb::Check, Shape::ControlSwitch, "check WINDOW CONTROL on|off"},
    {"wait", ScriptVerb::Wait, Shape::Milliseconds, "wait MS"},
    {"snapshot", ScriptVerb::Snapshot, Shape::Path, "snapshot PATH"},
    {"quit", ScriptVerb::Quit, Shape::Nothing, "quit"},
};

const Grammar* findGrammar(const QString& word) {
    for (const Grammar& grammar : kGrammar)
        if (word == QLatin1StringView(grammar.word)) return &grammar;
    return nullptr;
}

QString knownCommands() {
    QStringList words;
    for (const Grammar& grammar : kGrammar) words << QString::fromLatin1(grammar.word);
    return words.join(QStringLiteral(", "));
}

// A count of milliseconds or an index: digits only, read the same in every locale.
std::optional<int> parseCount(const QString& word) {
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok || value < 0 || word.startsWith(u'+')) return std::nullopt;
    return value;
}

// How many space-separated words follow the command word; 0 for the shapes that take the rest
// of the line.
int wordCount(Shape shape) {
    switch (shape) {
        case Shape::Nothing:
        case Shape::ControlText:
        case Shape::Path:
            return 0;
        case Shape::Window:
        case Shape::Milliseconds:
            return 1;
        case Shape::Control:
            return 2;
        case Shape::ControlIndex:
        case Shape::ControlSwitch:
            return 3;
    }
    return 0;
}

// type WINDOW CONTROL TEXT: the text is everything after the control name and one space,
// spaces included, and may be empty.
bool parseTypeArguments(const QString& rest, ScriptCommand& command) {
    const qsizetype windowEnd = rest.indexOf(u' ');
    if (windowEnd <= 0) return false;
    const qsizetype controlEnd = rest.indexOf(u' ', windowEnd + 1);
    command.window = rest.left(windowEnd);
    command.control = rest.mid(windowEnd + 1, controlEnd < 0 ? -1 : controlEnd - windowEnd - 1);
    if (controlEnd >= 0) command.argument = rest.mid(controlEnd + 1);
    return !command.control.isEmpty();
}

// Fills the arguments of `command` from `rest` (the line after the command word); returns
// the reason when they do not fit `grammar`.
QString parseArguments(const Grammar& grammar, const QString& rest, ScriptCommand& command) {
    const QString usage = QStringLiteral("expected \"%1\"").arg(QLatin1StringView(grammar.usage));
    if (grammar.shape == Shape::ControlText)
        return parseTypeArguments(rest, command) ? QString() : usage;
    if (grammar.shape == Shape::Path) {
        command.argument = rest.trimmed();
        return command.argument.isEmpty() ? usage : QString();
    }

    const QStringList words = rest.split(u' ', Qt::SkipEmptyParts);
    if (words.size() != wordCount(grammar.shape)) return usage;
    if (grammar.shape == Shape::Milliseconds) {
        const auto ms = parseCount(words[0]);
        if (!ms) return QStringLiteral("'%1' is not a number of milliseconds").arg(words[0]);
        command.number = *ms;
        return {};
    }
    if (grammar.shape == Shape::Window) command.window = words[0];
    if (words.size() >= 2) {
        command.window = words[0];
        command.control = words[1];
    }
    if (grammar.shape == Shape::ControlIndex) {
        const auto index = parseCount(words[2]);
        if (!index) return QStringLiteral("'%1' is not an index").arg(words[2]);
        command.number = *index;
    } else if (grammar.shape == Shape::ControlSwitch) {
        if (words[2] != u"on" && words[2] != u"off")
            return QStringLiteral("'%1' is neither on nor off").arg(words[2]);
        command.number = words[2] == u"on" ? 1 : 0;
    }
    return {};
}

// CONTROL:ROW names a row of a table, which has no control of its own: only its check box can be
// set, so only `check` takes one.
QString parseRow(ScriptCommand& command) {
    const qsizetype colon = command.control.lastIndexOf(u':');
    if (colon < 0) return {};
    const QString name = command.control;
    const std::optional<int> row = parseCount(name.mid(colon + 1));
    if (colon == 0 || !row)
        return QStringLiteral("'%1' is not TABLE:ROW with a row index").arg(name);
    if (command.verb != ScriptVerb::Check)
        return QStringLiteral("a table row can only be checked: \"check WINDOW TABLE:ROW on|off\"");
    command.control.truncate(colon);
    command.row = *row;
    return {};
}

QString checkWindow(const ScriptCommand& command) {
    if (command.window.isEmpty()) return {};
    if (command.window == kMainWindowName)
        return command.verb == ScriptVerb::Close
                   ? QStringLiteral("MainWindow cannot be closed by a script; use quit")
                   : QString();
    if (!windowIdByName(command.window))
        return QStringLiteral("unknown window '%1'").arg(command.window);
    return {};
}

}  // namespace

ParsedScript parseScript(const QString& text) {
    ParsedScript parsed;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);  // Notepad's mark
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;

        // Indentation is allowed; the end of the line is kept, as it may be text to type.
        qsizetype indent = 0;
        while (line[indent].isSpace()) ++indent;
        const QString command = line.mid(indent);
        const qsizetype wordEnd = command.indexOf(u' ');
        const QString word = command.left(wordEnd);
        const QString rest = wordEnd < 0 ? QString() : command.mid(wordEnd + 1);

        ScriptCommand parsedCommand;
        parsedCommand.line = int(i + 1);
        parsedCommand.text = line;
        QString reason;
        if (const Grammar* grammar = findGrammar(word)) {
            parsedCommand.verb = grammar->verb;
            reason = parseArguments(*grammar, rest, parsedCommand);
            if (reason.isEmpty()) reason = parseRow(parsedCommand);
            if (reason.isEmpty()) reason = checkWindow(parsedCommand);
        } else {
            reason = QStringLiteral("unknown command '%1' (known: %2)").arg(word, knownCommands());
        }
        if (!reason.isEmpty()) {
            parsed.commands.clear();
            parsed.error = ScriptError{int(i + 1), line, reason};
            return parsed;
        }
        parsed.commands.append(parsedCommand);
    }
    return parsed;
}

}  // namespace bms
