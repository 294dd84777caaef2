#pragma once

// The commands of a tool script, one a line: what each line asks for, checked for form
// before the script runs so that a typo stops it before its first step.

#include <QList>
#include <QString>

#include <optional>

namespace bms {

// How scripts name the main window; secondary windows go by their catalog names.
inline constexpr QLatin1StringView kMainWindowName{"MainWindow"};

enum class ScriptVerb { Open, Close, Click, Type, Select, Check, Wait, Snapshot, Quit };

struct ScriptCommand {
    int line = 0;  // counted from 1
    QString text;  // the line as written
    ScriptVerb verb = ScriptVerb::Quit;
    QString window;    // "MainWindow" or a secondary window's name
    QString control;   // the control's name in its window
    QString argument;  // type: the text; snapshot: the path
    int number = 0;    // select: the index; wait: milliseconds; check: 1 for on, 0 for off
    // check: the row of a table named as CONTROL:ROW, counted from 0 like a select's index
    std::optional<int> row;
};

struct ScriptError {
    int line = 0;
    QString text;    // the line as written
    QString reason;  // what is wrong with it
};

struct ParsedScript {
    QList<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first malformed line; no commands when set
};

// Blank lines and lines starting with # are skipped; lines may end in CR LF.
ParsedScript parseScript(const QString& text);

}  // namespace bms
