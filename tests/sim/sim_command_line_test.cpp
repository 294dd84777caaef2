// The bmc-sim command line: parsed in this process, and the built program itself.

#include "sim_command_line.h"
#include "frame_line.h"
#include "line_client.h"
#include "support/programs.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryFile>

namespace bms::sim {
namespace {

// The program name goes first, as in a real argument list, so each test lists only what follows
// it. The default environment is empty, so no password variable comes in from the test's own
// environment.
CommandLine parse(QStringList arguments, const QProcessEnvironment& environment = {}) {
    arguments.prepend(QStringLiteral("bmc-sim"));
    return parseCommandLine(arguments, environment);
}

// Only the mode is given, so every value checked here is a default.
TEST(SimCommandLine, DefaultsForDirectMode) {
    const CommandLine line = parse({QStringLiteral("direct")});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.message.toStdString();
    EXPECT_EQ(line.options.mode, SimMode::Direct);
    EXPECT_EQ(line.options.listenAddress, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(line.options.port, 0);
    EXPECT_EQ(line.options.bmcNumber, 123456789u);
    EXPECT_EQ(line.options.pack.bicCount, 4);
    EXPECT_EQ(line.options.pack.cellsPerBic, 16);
    EXPECT_EQ(line.options.faults.malformedEvery, 0);
    EXPECT_FALSE(line.options.faults.splitWrites);
    EXPECT_FALSE(line.options.modules.powerDevices);
}

// All options come in one string split on spaces, so no value here may contain a space.
TEST(SimCommandLine, EveryOptionReachesTheOptions) {
    const CommandLine line =
        parse(QStringLiteral(
                  "serial --device /dev/ttyX --baud 9600 --port 5000 --listen 0.0.0.0 "
                  "--bics 12 --cells 24 --sensors 3 --bmc 100000000 --seed 77 "
                  "--malformed-every 5 --split-writes --drop-after 9 --silent-after 8 --burst 50.5 "
                  "--power-devices")
                  .split(u' '));
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.message.toStdString();
    const SimOptions& o = line.options;
    EXPECT_EQ(o.mode, SimMode::Serial);
    EXPECT_EQ(o.serialDevice, QStringLiteral("/dev/ttyX"));
    EXPECT_EQ(o.baudRate, 9600);
    EXPECT_EQ(o.port, 5000);
    EXPECT_EQ(o.listenAddress, QHostAddress(QHostAddress::AnyIPv4));
    EXPECT_EQ(o.pack.bicCount, 12);
    EXPECT_EQ(o.pack.cellsPerBic, 24);
    EXPECT_EQ(o.pack.sensorsPerBic, 3);
    EXPECT_EQ(o.bmcNumber, 100000000u);
    EXPECT_EQ(o.pack.seed, 77u);
    EXPECT_EQ(o.faults.malformedEvery, 5);
    EXPECT_TRUE(o.faults.splitWrites);
    EXPECT_EQ(o.faults.dropAfter, 9);
    EXPECT_EQ(o.faults.silentAfter, 8);
    EXPECT_DOUBLE_EQ(o.faults.burstRate, 50.5);
    EXPECT_TRUE(o.modules.powerDevices);
}

// Each case must fail with a message, not run and not show help. The cases mark the limits: --bics
// of 0 or 254, --cells of 256, a port outside 0 to 65535, a BMC number past 32 bits, non-numeric
// numbers, a burst of 0, a drop-after of 0, a host name for --listen, serial without --device, and
// an unreadable password file.
TEST(SimCommandLine, RejectsWhatCannotWork) {
    const char* const cases[] = {
        "",
        "bogus",
        "direct relay",
        "direct --unknown",
        "serial",
        "direct --bics 0",
        "direct --bics 254",
        "direct --cells 256",
        "direct --port 65536",
        "direct --port -1",
        "direct --bmc 4294967296",
        "direct --bmc abc",
        "direct --seed x",
        "direct --burst 0",
        "direct --burst fast",
        "direct --drop-after 0",
        "direct --listen localhost",
        "relay --password-file /nonexistent/file",
    };
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        // SkipEmptyParts turns the empty case into no arguments at all, so that case tests a
        // missing mode.
        const CommandLine line =
            parse(QString::fromLatin1(arguments).split(u' ', Qt::SkipEmptyParts));
        EXPECT_EQ(line.action, CommandLine::Action::Fail);
        EXPECT_FALSE(line.message.isEmpty());
    }
}

TEST(SimCommandLine, HelpIsShownNotRun) {
    const CommandLine line = parse({QStringLiteral("--help")});
    EXPECT_EQ(line.action, CommandLine::Action::ShowHelp);
    EXPECT_TRUE(line.message.contains(QStringLiteral("--malformed-every")));
}

// With only the environment variable set, the password comes from it. Adding --password-file makes
// the file's first line win, without its "\r\n" ending and without the line after it.
TEST(SimCommandLine, RelayPasswordComesFromTheFileBeforeTheEnvironment) {
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(kPasswordVariable), QStringLiteral("fromEnv"));
    EXPECT_EQ(parse({QStringLiteral("relay")}, environment).options.password,
              QStringLiteral("fromEnv"));

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("fromFile\r\nsecond line\n");
    // Flushing puts the bytes where the parser can read them, since the parser opens the file by
    // name while this handle stays open.
    file.flush();
    const CommandLine line = parse(
        {QStringLiteral("relay"), QStringLiteral("--password-file"), file.fileName()}, environment);
    ASSERT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.options.password, QStringLiteral("fromFile"));
}

// The bmc-sim program of this build, with BMC_SIM_PASSWORD removed from its environment.
class BmcSimProgram : public ::testing::Test {
protected:
    // The password variable is removed so that a developer's own setting cannot give the relay
    // test a password and let the program start.
    void SetUp() override {
        program_ = bms::test::programPath("bmc-sim");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QString::fromLatin1(kPasswordVariable));
        process_.setProcessEnvironment(environment);
    }
    // Killing the program and waiting for finished keeps a program that is still running from
    // outliving the test.
    void TearDown() override {
        if (process_.state() == QProcess::NotRunning) return;
        QSignalSpy finished(&process_, &QProcess::finished);
        process_.kill();
        finished.wait(5000);
    }

    QString program_;
    QProcess process_;
};

// Refusing is a normal exit with code 2. It names the variable on standard error and prints
// nothing, not even an endpoint line, on standard output.
TEST_F(BmcSimProgram, RelayWithoutAPasswordRefusesToStart) {
    QSignalSpy finished(&process_, &QProcess::finished);
    process_.start(program_,
                   {QStringLiteral("relay"), QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 2);
    EXPECT_TRUE(process_.readAllStandardError().contains("BMC_SIM_PASSWORD"));
    EXPECT_TRUE(process_.readAllStandardOutput().isEmpty());
}

// Port 0 lets the program take a free port, which the test reads back from the first line the
// program prints.
TEST_F(BmcSimProgram, DirectModeSaysWhereItListensAndAnswers) {
    // Text mode reads the "\r\n" that ends a line on Windows as "\n".
    process_.start(program_,
                   {QStringLiteral("direct"), QStringLiteral("--port"), QStringLiteral("0")},
                   QIODevice::ReadWrite | QIODevice::Text);
    ASSERT_TRUE(QTest::qWaitFor([this] { return process_.canReadLine(); }, 10000));
    const QString first = QString::fromLatin1(process_.readLine());
    // The anchors and the trailing "\n" require the first line to be exactly the endpoint text, so
    // any earlier output fails the match.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)\\n$")).match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();

    test::LineClient client(match.captured(1).toUShort());
    ASSERT_TRUE(client.waitConnected());
    client.send(test::toolLine(QStringLiteral("5")));
    ASSERT_TRUE(client.waitForLines(6));
    // Lines are only checked to parse as frames, because the program's responder cannot be reached
    // from this process to compare against.
    for (const QString& line : client.lines())
        EXPECT_TRUE(test::parseFrameLine(line)) << line.toStdString();
}

}  // namespace
}  // namespace bms::sim
