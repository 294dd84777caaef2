#include "sim_command_line.h"

#include <QCommandLineParser>
#include <QFile>

#include "core/codecs.h"

#include <algorithm>
#include <limits>

namespace bms::sim {

namespace {

constexpr qint64 kMaxInt = std::numeric_limits<int>::max();

struct IntegerOption {
    const char* name;
    const char* valueName;
    const char* description;
    qint64 min;
    qint64 max;
    void (*apply)(SimOptions&, qint64);
};

const IntegerOption kIntegerOptions[] = {
    {"port", "N", "TCP port to listen on; 0 picks a free one (default 0).", 0, 65535,
     [](SimOptions& o, qint64 v) { o.port = static_cast<quint16>(v); }},
    {"baud", "RATE", "Serial speed (default 115200).", 1, kMaxInt,
     [](SimOptions& o, qint64 v) { o.baudRate = static_cast<qint32>(v); }},
    {"bmc", "NUMBER", "The simulated BMC's number, decimal (default 123456789).", 0, 0xFFFFFFFF,
     [](SimOptions& o, qint64 v) { o.bmcNumber = static_cast<std::uint32_t>(v); }},
    {"bics", "N", "Installed BICs (default 4).", 1, kMaxBics,
     [](SimOptions& o, qint64 v) { o.pack.bicCount = static_cast<int>(v); }},
    {"cells", "N", "Cells per BIC (default 16).", 1, kMaxChannelsPerBic,
     [](SimOptions& o, qint64 v) { o.pack.cellsPerBic = static_cast<int>(v); }},
    {"sensors", "N", "Temperature sensors per BIC (default 8).", 1, kMaxChannelsPerBic,
     [](SimOptions& o, qint64 v) { o.pack.sensorsPerBic = static_cast<int>(v); }},
    {"malformed-every", "N", "Replace every Nth line sent by a malformed one.", 1, kMaxInt,
     [](SimOptions& o, qint64 v) { o.faults.malformedEvery = static_cast<int>(v); }},
    {"drop-after", "N", "Close the connection after sending N lines.", 1, kMaxInt,
     [](SimOptions& o, qint64 v) { o.faults.dropAfter = static_cast<int>(v); }},
    {"silent-after", "N",
     "Send nothing more after sending N lines, but keep the connection open and go on reading.", 1,
     kMaxInt, [](SimOptions& o, qint64 v) { o.faults.silentAfter = static_cast<int>(v); }},
    {"garbage", "BYTES", "Send BYTES bytes without a line end to every client first.", 1, kMaxInt,
     [](SimOptions& o, qint64 v) { o.faults.garbageBytes = static_cast<int>(v); }},
};

constexpr int kFactoryPrefixDigits = 6;

struct ModeName {
    QLatin1StringView name;
    SimMode mode;
};

constexpr ModeName kModes[] = {
    {QLatin1StringView("direct"), SimMode::Direct},
    {QLatin1StringView("relay"), SimMode::Relay},
    {QLatin1StringView("serial"), SimMode::Serial},
};

CommandLine failure(const QString& message) {
    return {CommandLine::Action::Fail, {}, message};
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QProcessEnvironment& environment) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates a BMC with its battery pack behind a gateway (direct), a relay server "
        "(relay, password from --password-file or BMC_SIM_PASSWORD) or a serial line."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("mode"), QStringLiteral("direct, relay or serial"));
    for (const IntegerOption& option : kIntegerOptions) {
        parser.addOption({QString::fromLatin1(option.name), QString::fromLatin1(option.description),
                          QString::fromLatin1(option.valueName)});
    }
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                    QStringLiteral("ADDRESS"));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Serial device, for serial mode."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the pack's noise (default 1)."),
                                  QStringLiteral("N"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        QStringLiteral("File whose first line is the relay password."), QStringLiteral("FILE"));
    const QCommandLineOption splitWrites(
        QStringLiteral("split-writes"), QStringLiteral("Write each line in several small pieces."));
    const QCommandLineOption resetMidLine(
        QStringLiteral("reset-mid-line"),
        QStringLiteral("With --drop-after: send half a line more, then reset the connection."));
    const QCommandLineOption burst(
        QStringLiteral("burst"),
        QStringLiteral("Send summary frames unprompted, RATE lines per second."),
        QStringLiteral("RATE"));
    const QCommandLineOption powerDevices(
        QStringLiteral("power-devices"),
        QStringLiteral("Fit a PCS, EMS, MPPT, charging module, parallel unit and insulation "
                       "monitor, which report their status after every status poll."));
    const QCommandLineOption factoryPrefix(
        QStringLiteral("factory-prefix"),
        QStringLiteral("Six hex digits that lead the factory requests, as the tool's "
                       "BMS_Factory.txt holds them (default 09A030, whose answers the tool "
                       "hears)."),
        QStringLiteral("HEX"));
    parser.addOptions({listen, device, seed, passwordFile, splitWrites, resetMidLine, burst,
                       powerDevices, factoryPrefix});

    if (!parser.parse(arguments)) return failure(parser.errorText());
    if (parser.isSet(help)) return {CommandLine::Action::ShowHelp, {}, parser.helpText()};

    CommandLine result{CommandLine::Action::Run, {}, {}};
    SimOptions& options = result.options;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        return failure(QStringLiteral("give one mode: direct, relay or serial"));
    }
    const auto mode = std::find_if(std::begin(kModes), std::end(kModes),
                                   [&](const ModeName& m) { return m.name == positional[0]; });
    if (mode == std::end(kModes)) {
        return failure(
            QStringLiteral("unknown mode \"%1\": use direct, relay or serial").arg(positional[0]));
    }
    options.mode = mode->mode;

    for (const IntegerOption& option : kIntegerOptions) {
        const QString name = QString::fromLatin1(option.name);
        if (!parser.isSet(name)) continue;
        bool ok = false;
        const qint64 value = parser.value(name).toLongLong(&ok);
        if (!ok || value < option.min || value > option.max) {
            return failure(QStringLiteral("--%1 wants a whole number from %2 to %3, not \"%4\"")
                               .arg(name)
                               .arg(option.min)
                               .arg(option.max)
                               .arg(parser.value(name)));
        }
        option.apply(options, value);
    }
    if (parser.isSet(listen) && !options.listenAddress.setAddress(parser.value(listen))) {
        return failure(
            QStringLiteral("--listen wants an IP address, not \"%1\"").arg(parser.value(listen)));
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        options.pack.seed = parser.value(seed).toULongLong(&ok);
        if (!ok) return failure(QStringLiteral("--seed wants a whole number"));
    }
    if (parser.isSet(burst)) {
        bool ok = false;
        options.faults.burstRate = parser.value(burst).toDouble(&ok);
        if (!ok || !(options.faults.burstRate > 0.0)) {
            return failure(QStringLiteral("--burst wants a rate above 0 lines per second"));
        }
    }
    if (parser.isSet(factoryPrefix)) {
        const QString prefix = parser.value(factoryPrefix);
        if (prefix.size() != kFactoryPrefixDigits || !isHexText(prefix))
            return failure(
                QStringLiteral("--factory-prefix wants six hex digits, not \"%1\"").arg(prefix));
        options.factoryPrefix = std::uint32_t(hexToInt(prefix));
    }
    options.faults.splitWrites = parser.isSet(splitWrites);
    options.modules.powerDevices = parser.isSet(powerDevices);
    options.faults.resetMidLine = parser.isSet(resetMidLine);
    options.serialDevice = parser.value(device);
    if (options.mode == SimMode::Serial && options.serialDevice.isEmpty()) {
        return failure(QStringLiteral("serial mode needs --device PATH"));
    }

    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly)) {
            return failure(QStringLiteral("cannot read the password file %1: %2")
                               .arg(file.fileName(), file.errorString()));
        }
        options.password = QString::fromUtf8(file.readLine()).remove(u'\r').remove(u'\n');
    } else {
        options.password = environment.value(QString::fromLatin1(kPasswordVariable));
    }
    return result;
}

}  // namespace bms::sim
