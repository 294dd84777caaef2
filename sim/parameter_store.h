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

// A measuring channel's calibration: the BMC turns counts into volts or amperes with its
// scale, so its range is the scale times the counts of full scale. Current channels also keep
// their sensor's zero point.
struct CalibratedChannel {
    std::uint32_t rangeRead;  // the calibration is rangeRead + 2
    std::uint32_t zeroRead;   // 0: no zero point; set with zeroRead + 2
    double counts;
    float scale;
    int zero;
    float range() const { return float(double(scale) * counts); }
};

// The DC charging control module behind the BMC and the charger it talks to.
struct ChargerState {
    // Maximum and minimum output voltage, maximum and minimum output current, present output
    // voltage and current, as the charger reported them.
    float values[6] = {750.0f, 200.0f, 250.0f, 1.0f, 0.0f, 0.0f};
    float supplyVolts = 12.3f;
    bool paused = false;
    int socketSensors = 2;
    int socketCelsius[2] = {31, -5};
    float portAmperes = 48.25f;
    std::uint32_t version = 0x00010203;
    bool faultReset = false;
};

// What one BIC keeps, reached with 09A024 + its address.
struct BicRegisters {
    int address = 0;
    std::uint32_t firmware = 0;
    int cells = 0;
    int sensors = 0;
    std::uint16_t voltageMask = 0;  // bit k-1: cell k is masked
    std::uint8_t temperatureMask = 0;
    friend bool operator==(const BicRegisters&, const BicRegisters&) = default;
};

class ParameterStore {
public:
    // Plausible settings for the pack: its capacity, cell counts and chain.
    explicit ParameterStore(const PackModel& pack);

    // The field stored under a block's read request and selector (0 in a single-parameter
    // block); none for a block or selector the BMC does not keep.
    std::optional<QString> field(std::uint32_t readRequest, int selector = 0) const;
    // Every stored setting by (read request, selector): what a backup of this BMC holds.
    using Settings = std::map<std::pair<std::uint32_t, int>, QString>;
    const Settings& settings() const { return fields_; }
    // Changes a stored setting as an engineer at another tool would; false for a block or
    // selector the BMC does not keep or a field of another width.
    bool setField(std::uint32_t readRequest, int selector, const QString& field);
    int installedBicCount() const;
    bool settingMode() const { return settingMode_; }
    std::optional<int> socTenths() const { return socTenths_; }
    // BIC 1 to the chain's length.
    const BicRegisters& bic(int number) const { return bics_.at(std::size_t(number - 1)); }
    // Changed as an engineer at another tool would change a BIC's settings.
    BicRegisters& bic(int number) { return bics_.at(std::size_t(number - 1)); }
    int bicCount() const { return int(bics_.size()); }
    const ChargerState& charger() const { return charger_; }
    // The channel whose range is read with this request.
    const CalibratedChannel* channel(std::uint32_t rangeRead) const;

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
    std::optional<QList<ReplyFrame>> answerCalibration(const CanRequest& request);
    std::optional<QList<ReplyFrame>> answerCharging(const CanRequest& request);
    QString status() const;

    Settings fields_;
    std::vector<BicRegisters> bics_;
    std::vector<CalibratedChannel> channels_;
    ChargerState charger_;
    bool settingMode_ = false;
    std::optional<int> socTenths_;
    WriteAnswer writeAnswer_ = WriteAnswer::Accept;
};

// Answers the parameter requests from the store; the setting-mode command shares its
// identifier with the retry-start command, which keeps the handler it had.
void addParameterHandlers(BmcResponder& responder, ParameterStore& store);

}  // namespace bms::sim
