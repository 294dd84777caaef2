/*
 * Turns the simulator's arguments and environment into a CommandLine: run with SimOptions, show
 * help, or fail with a message. Numeric options come from one table that registers them with
 * QCommandLineParser and, after parsing, range-checks each given value and stores it through that
 * row's function. The other options are declared one by one and validated in a fixed order; the
 * first invalid one ends parsing with a failure that names it. Request-fault rules go through
 * RequestRule::parse. The relay password comes from a file when one is named, otherwise from the
 * environment passed in.
 */
#include "sim_command_line.h"

#include <QCommandLineParser>
#include <QFile>

#include "core/codecs.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace bms::sim {

namespace {

// Upper bound for the options stored in an int, held as qint64 so that one range check serves
// every row.
constexpr qint64 kMaxInt = std::numeric_limits<int>::max();

// A table row: the name and value name for the help text, the inclusive range accepted, and the
// function that stores a checked value into SimOptions.
struct IntegerOption {
    const char* name;
    const char* valueName;
    const char* description;
    qint64 min;
    qint64 max;
    // Captureless lambdas in the table convert to this plain function pointer.
    void (*apply)(SimOptions&, qint64);
};

// The bmc range 0 to 0xFFFFFFFF fits in qint64, so a number wider than 32 bits is rejected rather
// than truncated by the cast. bics, cells and sensors are capped by the pack limits kMaxBics and
// kMaxChannelsPerBic.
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

// Exact length required of --factory-prefix, in hex digits.
constexpr int kFactoryPrefixDigits = 6;

struct ModeName {
    QLatin1StringView name;
    SimMode mode;
};

// Mode names are compared exactly, case included, so Relay is an unknown mode.
constexpr ModeName kModes[] = {
    {QLatin1StringView("direct"), SimMode::Direct},
    {QLatin1StringView("relay"), SimMode::Relay},
    {QLatin1StringView("serial"), SimMode::Serial},
};

// A failure carries default options and only the message.
CommandLine failure(const QString& message) {
    return {CommandLine::Action::Fail, {}, message};
}

// Widest sender accepted by --answer-as, the largest BIC address. For a module answer,
// answerIdFrom keeps only the low hex digit.
constexpr int kMaxSender = 255;
const QString kRuleForm = QStringLiteral(
    "an identifier of 8 hex digits, optionally followed by "
    "\"/\" and the first hex digits of data word 1");

// Every RULE given to `option`, or the error that names the first bad one.
std::optional<QString> parseRules(const QCommandLineParser& parser, const QString& option,
                                  QList<RequestRule>& rules) {
    // values() returns every occurrence of the option, which is what makes the rule options
    // repeatable. Rules are appended after any already in the list.
    for (const QString& text : parser.values(option)) {
        const std::optional<RequestRule> rule = RequestRule::parse(text);
        // For example, --refuse 09A0018 (seven digits) fails with a message quoting that text.
        if (!rule) return QStringLiteral("--%1 wants %2, not \"%3\"").arg(option, kRuleForm, text);
        rules.append(*rule);
    }
    return std::nullopt;
}

std::optional<QString> parseSenderRules(const QCommandLineParser& parser, const QString& option,
                                        QList<SenderRule>& rules) {
    for (const QString& text : parser.values(option)) {
        // The text before the first '=' is the rule and the rest is the sender: 09A00182/05=3
        // gives id 09A00182, prefix 05 and sender 3.
        const std::optional<RequestRule> rule = RequestRule::parse(text.section(u'=', 0, 0));
        bool ok = false;
        const int sender = text.section(u'=', 1).toInt(&ok);
        // A missing '=', a sender that is not a number, or one outside 0 to 255 all produce the
        // same message.
        if (!rule || !text.contains(u'=') || !ok || sender < 0 || sender > kMaxSender) {
            return QStringLiteral(
                       "--%1 wants RULE=N (RULE is %2, N a board or module from 0 to "
                       "255), not \"%3\"")
                .arg(option, kRuleForm, text);
        }
        rules.append({*rule, sender});
    }
    return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QProcessEnvironment& environment) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates a BMC with its battery pack behind a gateway (direct), a relay server "
        "(relay, password from --password-file or BMC_SIM_PASSWORD) or a serial line."));
    // Registers -h and --help; the handle is kept for the check after parsing.
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("mode"), QStringLiteral("direct, relay or serial"));
    // Numeric options are registered from the table, and the same table checks and applies them
    // after parsing, so a new one needs only a row.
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
    const QCommandLineOption refuse(
        QStringLiteral("refuse"),
        QStringLiteral("Answer requests matching RULE (ID or ID/WORD1PREFIX, hex) with the status "
                       "EE in place of the success code AA. Repeatable."),
        QStringLiteral("RULE"));
    const QCommandLineOption noAnswer(
        QStringLiteral("no-answer"),
        QStringLiteral("Leave requests matching RULE unanswered. Repeatable."),
        QStringLiteral("RULE"));
    const QCommandLineOption answerAs(
        QStringLiteral("answer-as"),
        QStringLiteral("Answer requests matching RULE as board or module N: the last byte of a "
                       "BIC answer's identifier, or the last hex digit of a module answer's, "
                       "becomes N. Repeatable."),
        QStringLiteral("RULE=N"));
    const QCommandLineOption storeChanged(
        QStringLiteral("store-changed"),
        QStringLiteral("Acknowledge writes matching RULE, but keep the byte of data word 1 after "
                       "its prefix (the first byte without one) one higher than sent. "
                       "Repeatable."),
        QStringLiteral("RULE"));
    // Every option must be added before parse, or parse fails on it as unknown.
    parser.addOptions({listen, device, seed, passwordFile, splitWrites, resetMidLine, burst,
                       powerDevices, factoryPrefix, refuse, noAnswer, answerAs, storeChanged});

    // parse, unlike process, returns on an error instead of exiting, so the error comes back as a
    // failure.
    if (!parser.parse(arguments)) return failure(parser.errorText());
    // Help is checked before the mode, so --help works without one.
    if (parser.isSet(help)) return {CommandLine::Action::ShowHelp, {}, parser.helpText()};

    CommandLine result{CommandLine::Action::Run, {}, {}};
    SimOptions& options = result.options;
    const QStringList positional = parser.positionalArguments();
    // Exactly one positional argument is accepted; none or two both fail.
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

    // Only options that were given are applied; the rest keep the defaults in SimOptions.
    // toLongLong rejects non-numbers, and the range check rejects the rest: --port 70000 fails
    // with "from 0 to 65535".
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
    // setAddress accepts only a literal IP address, not a host name.
    if (parser.isSet(listen) && !options.listenAddress.setAddress(parser.value(listen))) {
        return failure(
            QStringLiteral("--listen wants an IP address, not \"%1\"").arg(parser.value(listen)));
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        // toULongLong accepts the whole unsigned 64-bit range; text that is not a number fails.
        options.pack.seed = parser.value(seed).toULongLong(&ok);
        if (!ok) return failure(QStringLiteral("--seed wants a whole number"));
    }
    if (parser.isSet(burst)) {
        bool ok = false;
        options.faults.burstRate = parser.value(burst).toDouble(&ok);
        // Written as !(rate > 0.0) so that a NaN rate fails along with zero and negative ones.
        if (!ok || !(options.faults.burstRate > 0.0)) {
            return failure(QStringLiteral("--burst wants a rate above 0 lines per second"));
        }
    }
    if (parser.isSet(factoryPrefix)) {
        const QString prefix = parser.value(factoryPrefix);
        // 09A030 is accepted as 0x09A030; 9A030 (five digits) or 09A03G fails.
        if (prefix.size() != kFactoryPrefixDigits || !isHexText(prefix))
            return failure(
                QStringLiteral("--factory-prefix wants six hex digits, not \"%1\"").arg(prefix));
        options.factoryPrefix = std::uint32_t(hexToInt(prefix));
    }
    RequestFaults& requests = options.requestFaults;
    // All four lists are parsed while this initializer list is built, before any error is checked.
    // The error reported is the first one in this order: refuse, no-answer, store-changed,
    // answer-as.
    for (const auto& error :
         {parseRules(parser, refuse.names().constFirst(), requests.refused),
          parseRules(parser, noAnswer.names().constFirst(), requests.silenced),
          parseRules(parser, storeChanged.names().constFirst(), requests.storedChanged),
          parseSenderRules(parser, answerAs.names().constFirst(), requests.otherSender)}) {
        if (error) return failure(*error);
    }
    // Plain switches: set when present, with no value to check.
    options.faults.splitWrites = parser.isSet(splitWrites);
    options.modules.powerDevices = parser.isSet(powerDevices);
    options.faults.resetMidLine = parser.isSet(resetMidLine);
    // Empty when --device is absent, which serial mode then refuses.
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
        // Only the first line is read, with its line end removed, so a file holding secret\r\n
        // gives secret. An empty file gives an empty password.
        options.password = QString::fromUtf8(file.readLine()).remove(u'\r').remove(u'\n');
    } else {
        // Without a file, the password comes from the variable named by kPasswordVariable in the
        // given environment, and is empty when that variable is unset.
        options.password = environment.value(QString::fromLatin1(kPasswordVariable));
    }
    return result;
}

}  // namespace bms::sim
