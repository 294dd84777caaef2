#pragma once

// What the tool was asked to do when it was started: the command line, read once in main and
// passed on to the parts that need it.

#include <QString>
#include <QStringList>

#include <optional>

namespace bms {

struct StartOptions {
    QString scriptPath;              // --script: commands to run once the window is up
    QString settingsDir;             // --settings-dir: where the user settings file lives
    std::optional<int> quitAfterMs;  // --quit-after: end the tool after this time
    bool demo = false;               // --demo: talk to a built-in simulated BMC
    bool helpRequested = false;      // --help
    bool versionRequested = false;   // --version
    QString error;                   // why the arguments were refused; empty when they were not
    // The credential store entry of the remote password (tests use one of their own).
    QString credentialService = QStringLiteral("bms-tool");
};

// `arguments` as QCoreApplication::arguments() gives them: the program first.
StartOptions parseStartOptions(const QStringList& arguments);

// The usage text that --help prints.
QString startOptionsHelp();

}  // namespace bms
