// bmc-sim: a BMC for the BMS tool to talk to without hardware. Prints where it can be reached
// as its first line on stdout, then serves until it is stopped.

#include "sim_command_line.h"
#include "sim_server.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bmc-sim"));

    const bms::sim::CommandLine commandLine = bms::sim::parseCommandLine(
        QCoreApplication::arguments(), QProcessEnvironment::systemEnvironment());
    switch (commandLine.action) {
        case bms::sim::CommandLine::Action::ShowHelp:
            std::fputs(qPrintable(commandLine.message), stdout);
            return 0;
        case bms::sim::CommandLine::Action::Fail:
            std::fprintf(stderr, "bmc-sim: %s\n", qPrintable(commandLine.message));
            return 2;
        case bms::sim::CommandLine::Action::Run:
            break;
    }

    bms::sim::SimServer server(commandLine.options);
    if (!server.start()) {
        std::fprintf(stderr, "bmc-sim: %s\n", qPrintable(server.errorString()));
        return 2;
    }
    std::printf("%s\n", qPrintable(server.endpointText()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
