#pragma once

// The BMC's side of the gateway line protocol: given one line received from the tool, the
// lines the BMC sends back. Pure logic over a PackModel, shared by every transport.
//
// CAN requests are looked up by identifier in a table of handlers; answering a further
// request is one setHandler() call (or one row of the read table in the source).

#include "factory_store.h"
#include "fault_frames.h"
#include "gateway_text.h"
#include "pack_model.h"
#include "parameter_store.h"
#include "record_frames.h"
#include "request_faults.h"
#include "sim_log.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace bms::sim {

class BmcResponder {
public:
    using RequestHandler = std::function<QList<ReplyFrame>(const CanRequest&)>;

    // The factory requests are answered on `factoryPrefix` (six hex digits) + "00".."06".
    BmcResponder(const PackModel& pack, std::uint32_t bmcNumber, LogSink log = {},
                 std::uint32_t factoryPrefix = kDefaultFactoryPrefix);
    // The handlers refer to this object.
    BmcResponder(const BmcResponder&) = delete;
    BmcResponder& operator=(const BmcResponder&) = delete;

    // Reply lines, each ending in CR LF, carrying this BMC's number whatever number the line
    // named; none for unknown kinds and unknown requests (which are logged).
    QStringList respond(QStringView line) const;
    QStringList respond(const ReceivedLine& line) const;

    // The answer to a status poll: the six summary frames.
    QStringList summaryLines() const;

    void setHandler(std::uint32_t requestId, RequestHandler handler);
    // Frames a device sends by itself after each status poll's answer.
    void addPollFollower(std::function<QList<ReplyFrame>()> follower);
    // The handler of a request, empty when there is none.
    RequestHandler handler(std::uint32_t requestId) const { return handlers_.value(requestId); }

    std::uint32_t bmcNumber() const { return bmcNumber_; }
    // The fault bits and module status the BMC reports, which may be forced.
    BmcAlarms& alarms() { return alarms_; }
    const BmcAlarms& alarms() const { return alarms_; }
    const RecordCounters& records() const { return records_; }
    // The parameters the BMC keeps.
    ParameterStore& parameters() { return parameters_; }
    const ParameterStore& parameters() const { return parameters_; }
    // What the factory wrote: the BMC's number and counters, and the BICs' calibration.
    const FactoryStore& factory() const { return factory_; }
    const LogSink& log() const { return log_; }
    // Requests answered with a refusal, not at all, or as another board or module.
    RequestFaults& requestFaults() { return requestFaults_; }

private:
    QStringList answerCanRequest(const ReceivedLine& line) const;
    QStringList linesOf(const QList<ReplyFrame>& frames) const;

    const PackModel& pack_;
    std::uint32_t bmcNumber_;
    LogSink log_;
    QHash<std::uint32_t, RequestHandler> handlers_;
    QList<std::function<QList<ReplyFrame>()>> pollFollowers_;
    BmcAlarms alarms_;
    RecordCounters records_;
    ParameterStore parameters_;
    FactoryStore factory_;
    RequestFaults requestFaults_;
};

}  // namespace bms::sim
