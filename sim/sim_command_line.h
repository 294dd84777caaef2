#pragma once

// The command line of bmc-sim:
//   bmc-sim direct|relay [--port N] [--listen ADDRESS] [common options]
//   bmc-sim serial --device PATH [--baud RATE] [common options]
// The relay password comes from --password-file (its first line) or BMC_SIM_PASSWORD.

#include "sim_options.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace bms::sim {

inline constexpr char kPasswordVariable[] = "BMC_SIM_PASSWORD";

struct CommandLine {
    enum class Action { Run, ShowHelp, Fail };
    Action action = Action::Fail;
    SimOptions options;
    QString message;  // the help text, or the error
};

// arguments include the program name first, as QCoreApplication::arguments() gives them.
CommandLine parseCommandLine(const QStringList& arguments, const QProcessEnvironment& environment);

}  // namespace bms::sim
