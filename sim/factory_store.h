#pragma once

// What the factory writes into the simulated BMC: its number and life counters, sent on
// identifiers that begin with the factory prefix, and the voltage calibration of each BIC (the
// reference voltage REF, and the measured voltages of single cells).
//
// The counters are requested on prefix + "00", "02", "04" and "06" and acknowledged, as every
// BMC request, on the request identifier with 09A0 changed to 09A1 and 1 added; the tool hears
// those acknowledgements on 09A130xx, so prefix 09A030 is the one it gets answers for. A number
// written is kept for the next start of the BMC: the simulator goes on answering as the BMC it
// was started as.

#include "gateway_text.h"
#include "pack_model.h"

#include <QList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace bms::sim {

class BmcResponder;

inline constexpr std::uint32_t kDefaultFactoryPrefix = 0x09A030;

struct FactoryCounters {
    std::optional<std::uint32_t> bmcNumber;  // none until one is written
    std::uint32_t workingTime = 0;
    std::uint32_t chargeWhole = 0;
    float chargeFraction = 0.0f;
    std::uint32_t dischargeWhole = 0;
    float dischargeFraction = 0.0f;
};

struct BicCalibration {
    int referenceMv = 2495;
    std::map<int, int> measuredMv;  // cell index counted from 0 -> millivolts given
};

class FactoryStore {
public:
    explicit FactoryStore(const PackModel& pack);

    const FactoryCounters& counters() const { return counters_; }
    // BIC 1 to the pack's count.
    const BicCalibration& bic(int number) const { return bics_.at(std::size_t(number - 1)); }

    // The answer to a counter write `suffix` (0, 2, 4 or 6) after the prefix.
    QList<ReplyFrame> writeCounter(int suffix, const CanRequest& request);
    // 09A02C + BIC: the BIC's REF; 09A02E + BIC: a REF (byte 0 = 00) or a measured cell
    // voltage (byte 0 = 01, byte 3 the cell index). None for a BIC that is not fitted.
    std::optional<QList<ReplyFrame>> answerBic(const CanRequest& request);

private:
    int cellsPerBic_;
    FactoryCounters counters_;
    std::vector<BicCalibration> bics_;
};

// `prefix` is the six hex digits that lead the counter requests.
void addFactoryHandlers(BmcResponder& responder, FactoryStore& store, std::uint32_t prefix);

}  // namespace bms::sim
