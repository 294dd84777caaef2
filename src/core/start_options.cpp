/*
 * Turns the command line into StartOptions and builds the usage text that matches it. Both paths
 * call describeOptions, so the options that are parsed and the options that are listed are the
 * same. Parsing stops at the first problem and puts its message in `error`. Any field that has not
 * been reached by then keeps its default, so a caller checks `error` before it trusts the rest of
 * the result.
 */
#include "core/start_options.h"

#include <QCommandLineParser>

namespace bms {
namespace {

const QString kScript = QStringLiteral("script");
const QString kSettingsDir = QStringLiteral("settings-dir");
const QString kQuitAfter = QStringLiteral("quit-after");
const QString kDemo = QStringLiteral("demo");

// Declares every option once, for both parseStartOptions and startOptionsHelp, so the help text
// never lists an option that parsing would refuse.
void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Service and commissioning tool for battery management systems."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {kScript, QStringLiteral("Run the commands in <file>, one a line."),
         QStringLiteral("file")},
        {kSettingsDir, QStringLiteral("Keep the user settings in <dir>."), QStringLiteral("dir")},
        {kQuitAfter, QStringLiteral("End the tool after <ms> milliseconds."), QStringLiteral("ms")},
        {kDemo, QStringLiteral("Connect to a built-in simulated BMC.")},
    });
}

// A value that may not be empty: an empty path would silently mean the working directory.
bool takePath(const QCommandLineParser& parser, const QString& name, QString* target,
              QString* error) {
    // An option that was not given leaves the target untouched and counts as success.
    if (!parser.isSet(name)) return true;
    *target = parser.value(name);
    if (target->isEmpty()) *error = QStringLiteral("--%1 needs a non-empty value").arg(name);
    // The result depends on the error text, so it is false exactly when the option was given with
    // an empty value.
    return error->isEmpty();
}

}  // namespace

StartOptions parseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    describeOptions(parser);
    StartOptions options;
    // Unknown options and options missing their value end up here, with the parser's own message.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    // The parser skips the first argument, which is the program, so "bms foo" is refused with
    // "Unexpected argument 'foo'.".
    if (!parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("Unexpected argument '%1'.")
                            .arg(parser.positionalArguments().constFirst());
        return options;
    }
    options.helpRequested = parser.isSet(QStringLiteral("help"));
    options.versionRequested = parser.isSet(QStringLiteral("version"));
    options.demo = parser.isSet(kDemo);
    // The script path is checked first, so when both values are empty only the script's error is
    // reported.
    if (!takePath(parser, kScript, &options.scriptPath, &options.error) ||
        !takePath(parser, kSettingsDir, &options.settingsDir, &options.error))
        return options;

    if (parser.isSet(kQuitAfter)) {
        // QString::toInt reads digits the same way whatever the process locale.
        bool ok = false;
        const int ms = parser.value(kQuitAfter).toInt(&ok);
        // "abc", "1.5" and "-5" are refused, "0" is accepted, and a number too large for an int
        // also fails the conversion.
        if (!ok || ms < 0) {
            options.error = QStringLiteral(
                                "--quit-after needs a whole number of milliseconds "
                                "(0 or more), not '%1'.")
                                .arg(parser.value(kQuitAfter));
            return options;
        }
        options.quitAfterMs = ms;
    }
    return options;
}

QString startOptionsHelp() {
    QCommandLineParser parser;
    describeOptions(parser);
    return parser.helpText();
}

}  // namespace bms
