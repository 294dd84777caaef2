#include "bmc_responder.h"

#include "accessory_modules.h"
#include "cell_frames.h"
#include "core/codecs.h"
#include "register_echo.h"
#include "telemetry_frames.h"

namespace bms::sim {

namespace {

// Reads that take no input and answer one frame computed from the pack.
struct PackRead {
    std::uint32_t requestId;
    ReplyFrame (*answer)(const PackModel&);
};

constexpr PackRead kPackReads[] = {
    {0x09A00012, firmwareVersionFrame},
    {0x09A00020, remainingEnergyFrame},
    {0x09A00042, extremePositionsFrame},
    {0x09A00044, boardExtremesFrame},
};

}  // namespace

BmcResponder::BmcResponder(const PackModel& pack, std::uint32_t bmcNumber, LogSink log,
                           std::uint32_t factoryPrefix)
    : pack_(pack),
      bmcNumber_(bmcNumber),
      log_(std::move(log)),
      alarms_(pack),
      records_(pack),
      parameters_(pack),
      factory_(pack) {
    // First, so that a device simulation set up below replaces the echo for its id.
    installRegisterEcho(*this);
    for (const PackRead& read : kPackReads) {
        setHandler(read.requestId, [this, answer = read.answer](const CanRequest&) {
            return QList<ReplyFrame>{answer(pack_)};
        });
    }
    addCellRequests(*this, pack_);
    addRetryStartHandler(*this);
    addRecordHandlers(*this, records_);
    addParameterHandlers(*this, parameters_);
    addFactoryHandlers(*this, factory_, factoryPrefix);
    installAccessoryModules(*this, pack_.config().environmentSensors);
}

void BmcResponder::setHandler(std::uint32_t requestId, RequestHandler handler) {
    handlers_.insert(requestId, std::move(handler));
}

void BmcResponder::addPollFollower(std::function<QList<ReplyFrame>()> follower) {
    pollFollowers_.append(std::move(follower));
}

QStringList BmcResponder::respond(QStringView line) const {
    const std::optional<ReceivedLine> parsed = parseReceivedLine(line);
    if (!parsed) {
        logTo(log_, QStringLiteral("ignored a line that is not a gateway line: ") +
                        line.trimmed().toString());
        return {};
    }
    return respond(*parsed);
}

// A gateway wired straight to one BMC passes it every line, whatever number the line names:
// the tool learns the BMC's number from the answers. The relay picks the BMC by number itself.
QStringList BmcResponder::respond(const ReceivedLine& line) const {
    if (line.kind == QLatin1StringView("1")) {
        return {controlLine(bmcNumber_, QStringLiteral("2"), {QStringLiteral("1")})};
    }
    // A fitted heating and cooling module's status follows the summary, unasked, and so do
    // the reports of other devices.
    if (line.kind == QLatin1StringView("5")) {
        QStringList lines = summaryLines() + linesOf(alarms_.thermalFrames());
        for (const auto& follower : pollFollowers_) lines += linesOf(follower());
        return lines;
    }
    if (line.kind == QLatin1StringView("6")) return answerCanRequest(line);
    logTo(log_, QStringLiteral("ignored a line of kind ") + line.kind);
    return {};
}

QStringList BmcResponder::summaryLines() const {
    return linesOf(summaryFrames(pack_, alarms_.faultWord()));
}

QStringList BmcResponder::answerCanRequest(const ReceivedLine& line) const {
    const std::optional<CanRequest> request = canRequestOf(line);
    if (!request) {
        logTo(log_, QStringLiteral("ignored a CAN line without a valid identifier: ") +
                        line.payload.join(u','));
        return {};
    }
    const auto handler = handlers_.constFind(request->id);
    if (handler == handlers_.constEnd()) {
        logTo(log_, QStringLiteral("no answer for request ") + hex8(request->id));
        return {};
    }
    return linesOf(requestFaults_.apply(*request, (*handler)(requestFaults_.received(*request))));
}

QStringList BmcResponder::linesOf(const QList<ReplyFrame>& frames) const {
    QStringList lines;
    for (const ReplyFrame& frame : frames) lines.append(frameLine(bmcNumber_, frame));
    return lines;
}

}  // namespace bms::sim
