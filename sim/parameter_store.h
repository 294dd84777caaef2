#pragma once

// The parameters the simulated BMC keeps: the cell voltage, temperature, pack rating, battery
// type, signal, installed-BIC-count and thermistor blocks, the setting mode, the last SOC
// calibration, and the registers of each BIC on its chain. Reads answer with what is stored;
// writes store and acknowledge with "AA", unless the store is told to refuse them (status
// "55") or to stay silent, as a BMC outside setting mode or with a broken link would.
//
// Values are kept as the hex digits of their field, as they travel.

#include "gateway_text.h"
#include "pack_model.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace bms::sim {

class BmcResponder;
struct StoredBlock;

enum class WriteAnswer { Accept, Refuse, Silent };

// What one BIC keeps, reached with 09A024 + its address.
struct BicRegisters {
    int address = 0;
    std::uint32_t firmware = 0;
    int cells = 0;
    int sensors = 0;
    std::uint16_t voltageMask = 0;  // bit k-1: cell k is masked
    std::uint8_t temperatureMask = 0;
};

class ParameterStore {
public:
    // Plausible settings for the pack: its capacity, cell counts and chain.
    explicit ParameterStore(const PackModel& pack);

    // The field stored under a block's read request and selector (0 in a single-parameter
    // block); none for a block or selector the BMC does not keep.
    std::optional<QString> field(std::uint32_t readRequest, int selector = 0) const;
    int installedBicCount() const;
    bool settingMode() const { return settingMode_; }
    std::optional<int> socTenths() const { return socTenths_; }
    // BIC 1 to the chain's length.
    const BicRegisters& bic(int number) const { return bics_.at(std::size_t(number - 1)); }
    int bicCount() const { return int(bics_.size()); }

    void setWriteAnswer(WriteAnswer answer) { writeAnswer_ = answer; }

    // The answers to one request of the parameter families; none for a request that is not
    // one of them, names nothing stored, or is written while the store stays silent.
    std::optional<QList<ReplyFrame>> answer(const CanRequest& request);

private:
    QList<ReplyFrame> answerBlock(const StoredBlock& block, bool write, const CanRequest& request);
    QList<ReplyFrame> answerSettingMode(const CanRequest& request);
    QList<ReplyFrame> answerSocCalibration(const CanRequest& request);
    QList<ReplyFrame> answerAddress(bool write, const CanRequest& request);
    QList<ReplyFrame> answerRegister(int addressByte, const CanRequest& request);
    QString status() const;

    std::map<std::pair<std::uint32_t, int>, QString> fields_;  // (read request, selector)
    std::vector<BicRegisters> bics_;
    bool settingMode_ = false;
    std::optional<int> socTenths_;
    WriteAnswer writeAnswer_ = WriteAnswer::Accept;
};

// Answers the parameter requests from the store; the setting-mode command shares its
// identifier with the retry-start command, which keeps the handler it had.
void addParameterHandlers(BmcResponder& responder, ParameterStore& store);

}  // namespace bms::sim
