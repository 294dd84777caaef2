/*
 * Answers the simulated BMC's parameter requests from one in-memory store: stored setting blocks,
 * calibrated measuring channels, the charging module's values, setting mode, SOC calibration and
 * per-BIC registers. answer() is the only entry point; it tries each request family in a fixed
 * order, and the first that recognises the identifier builds the replies. Every write checks
 * writeAnswer_, which decides whether the value is stored and acknowledged with AA (Accept),
 * acknowledged with 55 and dropped (Refuse), or given no reply (Silent). addParameterHandlers
 * binds answer() to every identifier on a BmcResponder, which keeps a reference to the store, so
 * the store must outlive those handlers.
 */
#include "parameter_store.h"

#include "bmc_responder.h"
#include "core/bmc_words.h"
#include "core/codecs.h"
#include "telemetry_frames.h"

#include <cmath>

namespace bms::sim {

// A block is read with its request R and written with R + 2.
struct StoredBlock {
    std::uint32_t readRequest;
    // The field width for every selector of the block, so a write is accepted only with exactly
    // this many hex digits.
    int selectors;  // 0: a single-parameter block
    int digits;     // hex digits of a value
    // Blocks with this flag all keep 8-digit float words, which fill word 2 whole.
    bool inWord2;   // a single in data word 2, the selector alone in word 1
};

namespace {

constexpr std::uint32_t kSettingModeRequest = 0x09A0001E;
constexpr std::uint32_t kSocCalibrationRequest = 0x09A00046;
constexpr std::uint32_t kAddressRead = 0x09A02000;
constexpr std::uint32_t kAddressWrite = 0x09A02200;
constexpr std::uint32_t kRegisterAccess = 0x09A02400;  // + the BIC's address byte
constexpr std::uint32_t kInstalledCount = 0x09A00100;
// Full-scale counts: the voltage channel uses the full 16-bit range, and the current channels use
// the signed positive range, since their zero sits mid-scale.
constexpr double kVoltageCounts = 65535;
constexpr double kCurrentCounts = 32767;
// Where an automatic zero finds the sensor at rest.
constexpr int kMeasuredZero = 32771;

// Fills a word to eight characters with F, e.g. selector "01" plus status "AA" gives "01AAFFFF".
// Text must not be longer than eight characters.
QString padded(const QString& text) {
    return text + QString(8 - text.size(), u'F');
}

// Requires the exact width, so a short or long value and any non-hex character are both rejected.
bool isHexField(const QString& text, int digits) {
    return text.size() == digits && isHexText(text);
}

constexpr std::uint32_t kCellLimitHigh = 0x09A00174;
constexpr std::uint32_t kCellLimitLow = 0x09A00178;
constexpr std::uint32_t kCellOperating = 0x09A00180;
constexpr std::uint32_t kTemperatures = 0x09A00190;
constexpr std::uint32_t kRatings = 0x09A00130;
constexpr std::uint32_t kBatteryType = 0x09A0012C;
constexpr std::uint32_t kSignals = 0x09A00160;
constexpr std::uint32_t kThermistorType = 0x09A00104;
constexpr std::uint32_t kChargingBasic = 0x09A0FA10;
constexpr std::uint32_t kSocketLimit = 0x09A0FA14;
constexpr std::uint32_t kAdjustedCurrent = 0x09A0FA34;
constexpr std::uint32_t kChargerValues = 0x09A0FA20;
constexpr std::uint32_t kPauseRead = 0x09A0FA22;
constexpr std::uint32_t kPauseWrite = 0x09A0FA24;
constexpr std::uint32_t kChargerSupply = 0x09A0FA26;
constexpr std::uint32_t kSocketTemperatures = 0x09A0FA30;
constexpr std::uint32_t kPortCurrent = 0x09A0FA32;
constexpr std::uint32_t kModuleVersion = 0x09A0FA38;
constexpr std::uint32_t kFaultReset = 0x09A0FA0E;
// Charging-module requests that answerCharging handles itself. The FA10, FA14 and FA34 settings
// are kept as stored blocks instead.
constexpr std::uint32_t kChargingRequests[] = {kChargerValues, kPauseRead,          kPauseWrite,
                                               kChargerSupply, kSocketTemperatures, kPortCurrent,
                                               kModuleVersion, kFaultReset};

// Cell voltages in mV: limits, then stop charge, restore charge, reduce charge current,
// reduce discharge current, restore discharge, stop discharge, balancing difference and
// balancing start, as for LiFePO4 cells.
constexpr int kCellLimits[] = {3800, 2500};
// One value per kCellOperating selector, in the order of the list above; the block's selector
// count of 8 must match it.
constexpr int kOperatingMv[] = {3600, 3400, 3500, 2900, 3000, 2800, 30, 3350};
// Degrees: the twelve protection thresholds, hysteresis and balancing window last.
constexpr int kTemperaturesC[] = {65, -30, 55, 50, 5, 0, 60, 55, -10, -20, 5, 10};
// Signal switches 00-06: only the buzzer is on.
constexpr int kSignalsOn[] = {0, 0, 0, 0, 0, 1, 0};

// Each entry makes fields_ entries under readRequest and selectors 0 to selectors-1, or selector 0
// alone when selectors is 0. answerBlock refuses any selector at or beyond that count.
constexpr StoredBlock kBlocks[] = {
    {kCellLimitHigh, 0, 4, false},
    {kCellLimitLow, 0, 4, false},
    {kCellOperating, 8, 4, false},
    {kTemperatures, 12, 2, false},
    {kRatings, 8, 8, true},
    {kBatteryType, 0, 2, false},
    {kSignals, 7, 2, false},
    {kInstalledCount, 0, 2, false},
    {kThermistorType, 0, 2, false},
    // The charging module: its settings, and the one-parameter blocks with selector 00.
    {kChargingBasic, 5, 2, false},
    {kSocketLimit, 1, 8, true},
    {kAdjustedCurrent, 1, 8, true},
};

// The block a request reads (R) or writes (R + 2).
const StoredBlock* blockOf(std::uint32_t request, bool* write) {
    // Matches either identity, e.g. 0x09A00182 is kCellOperating's write and sets *write to true.
    // The first block that matches wins, so two blocks must never be two apart.
    for (const StoredBlock& block : kBlocks) {
        if (request == block.readRequest || request == block.readRequest + 2) {
            *write = request != block.readRequest;
            return &block;
        }
    }
    return nullptr;
}

}  // namespace

// Fills every block in kBlocks with defaults and builds one BicRegisters per BIC, numbered and
// addressed 1 to bicCount. The installed count is stored as a field of its own, so setField can
// later make it disagree with the number of BICs in the chain.
ParameterStore::ParameterStore(const PackModel& pack) {
    fields_[{kCellLimitHigh, 0}] = hex4(kCellLimits[0]);
    fields_[{kCellLimitLow, 0}] = hex4(kCellLimits[1]);
    for (int s = 0; s < 8; ++s) fields_[{kCellOperating, s}] = hex4(kOperatingMv[s]);
    for (int s = 0; s < 12; ++s) fields_[{kTemperatures, s}] = hex2(kTemperaturesC[s]);
    for (int s = 0; s < 7; ++s) fields_[{kSignals, s}] = hex2(kSignalsOn[s]);
    fields_[{kBatteryType, 0}] = QStringLiteral("01");
    fields_[{kInstalledCount, 0}] = hex2(pack.bicCount());
    fields_[{kThermistorType, 0}] = QStringLiteral("01");
    // Current measured by the module itself, SOC up to 95 %, socket protection at 85 and
    // warning at 75 degrees, two socket sensors; 250 A socket limit, 100 A for this charge.
    const int charging[] = {1, 95, 85, 75, 2};
    for (int s = 0; s < 5; ++s) fields_[{kChargingBasic, s}] = hex2(charging[s]);
    fields_[{kSocketLimit, 0}] = floatWord(250.0f);
    fields_[{kAdjustedCurrent, 0}] = floatWord(100.0f);

    // Ratings of the pack: capacity, rated voltage, charge limits, discharge limits.
    const int cells = pack.bicCount() * pack.cellsPerBic();
    const double capacity = pack.config().capacityAh;
    // For the default 4 BICs of 16 cells and 100 Ah: 100, 204.8 V, 230.4 V, 50 A, 2 A, 179.2 V,
    // 100 A, 2 A.
    const double ratings[] = {capacity,        3.2 * cells, 3.6 * cells,    0.5 * capacity,
                              0.02 * capacity, 2.8 * cells, 1.0 * capacity, 0.02 * capacity};
    for (int s = 0; s < 8; ++s) fields_[{kRatings, s}] = floatWord(float(ratings[s]));

    // Total voltage through 800 kΩ over 10 kΩ; pack current 6 A/mV and charging port
    // current 5 A/mV on 50 mV sensors; both zero points mid-scale.
    channels_ = {
        {0x09A00118, 0, kVoltageCounts, float(81.0 * 5 / kVoltageCounts), 0},
        {0x09A0011C, 0x09A00120, kCurrentCounts, float(6.0 * 50 / kCurrentCounts), 32768},
        {0x09A0FA18, 0x09A0FA1C, kCurrentCounts, float(5.0 * 50 / kCurrentCounts), 32768},
    };

    // The first member is the address, so each BIC starts with an address equal to its number, and
    // register access with that byte reaches it.
    for (int number = 1; number <= pack.bicCount(); ++number) {
        bics_.push_back({number, pack.firmwareVersion(), pack.cellsPerBic(), pack.sensorsPerBic(),
                         pack.config().maskedCells, pack.config().maskedSensors});
    }
}

const CalibratedChannel* ParameterStore::channel(std::uint32_t rangeRead) const {
    for (const CalibratedChannel& candidate : channels_)
        if (candidate.rangeRead == rangeRead) return &candidate;
    return nullptr;
}

bool ParameterStore::setField(std::uint32_t readRequest, int selector, const QString& field) {
    const auto stored = fields_.find({readRequest, selector});
    // Checks only the width, not the hex digits, so any text of the stored length replaces the
    // field.
    if (stored == fields_.end() || stored->second.size() != field.size()) return false;
    stored->second = field;
    return true;
}

std::optional<QString> ParameterStore::field(std::uint32_t readRequest, int selector) const {
    // Charger values, supply, version, ranges and zero points come from live state rather than
    // fields_, so settings() never contains them.
    if (readRequest == kChargerValues && selector >= 0 && selector < 6)
        return floatWord(charger_.values[selector]);
    if (readRequest == kChargerSupply) return floatWord(charger_.supplyVolts);
    if (readRequest == kModuleVersion) return hex8(charger_.version);
    for (const CalibratedChannel& calibrated : channels_) {
        if (readRequest == calibrated.rangeRead) return floatWord(calibrated.range());
        // Tests zeroRead for 0 first, because the voltage channel keeps 0 there and a request of 0
        // would otherwise match it.
        if (calibrated.zeroRead && readRequest == calibrated.zeroRead) return hex4(calibrated.zero);
    }
    const auto stored = fields_.find({readRequest, selector});
    if (stored == fields_.end()) return std::nullopt;
    return stored->second;
}

int ParameterStore::installedBicCount() const {
    // The constructor always stores this field, so the dereference holds unless the field was set
    // to non-hex text.
    return int(hexToInt(*field(kInstalledCount)));
}

QString ParameterStore::status() const {
    // Reports 55 only while refusing. A silent store never reaches an acknowledgement, so Accept
    // and Silent both give AA here.
    return writeAnswer_ == WriteAnswer::Refuse ? QStringLiteral("55") : QStringLiteral("AA");
}

std::optional<QList<ReplyFrame>> ParameterStore::answer(const CanRequest& request) {
    // The helpers below take characters at fixed offsets, and they rely on both words being
    // exactly eight characters.
    if (request.word1.size() != 8 || request.word2.size() != 8) return std::nullopt;
    bool write = false;
    if (const StoredBlock* block = blockOf(request.id, &write))
        return answerBlock(*block, write, request);
    if (auto calibration = answerCalibration(request)) return calibration;
    if (auto charging = answerCharging(request)) return charging;
    if (request.id == kSettingModeRequest) return answerSettingMode(request);
    if (request.id == kSocCalibrationRequest) return answerSocCalibration(request);
    if (request.id == kAddressRead || request.id == kAddressWrite)
        return answerAddress(request.id == kAddressWrite, request);
    // Covers 0x09A02400 to 0x09A024FF. The low byte becomes the BIC address that answerRegister
    // looks up.
    if ((request.id & 0xFFFFFF00u) == kRegisterAccess)
        return answerRegister(int(request.id & 0xFF), request);
    return std::nullopt;
}

QList<ReplyFrame> ParameterStore::answerBlock(const StoredBlock& block, bool write,
                                              const CanRequest& request) {
    int selector = 0;
    QString selectorText;
    if (block.selectors) {
        selectorText = request.word1.left(2).toUpper();
        if (!isHexText(selectorText)) return {};
        selector = int(hexToInt(selectorText));
        // A selector beyond the block's count gets an empty reply, not a refusal.
        if (selector >= block.selectors) return {};  // the BMC keeps nothing there
    }
    const QString answerId = hex8(answerIdOf(request.id));
    // operator[] only finds the existing entry here, because the constructor filled every in-range
    // selector of every block.
    QString& stored = fields_[{block.readRequest, selector}];
    if (!write) {
        if (block.inWord2)
            return {
                {answerId, padded(block.selectors ? selectorText : QStringLiteral("00")), stored}};
        // A read puts the selector and value together in word 1, e.g. kTemperatures selector 03
        // holding "37" gives "0337FFFF".
        return {{answerId, padded(selectorText + stored), kUnusedWord}};
    }
    if (writeAnswer_ == WriteAnswer::Silent) return {};
    // Single-value blocks read their value right after the selector; with no selectors,
    // selectorText is empty and the value starts at character 0.
    const QString value = block.inWord2
                              ? request.word2.toUpper()
                              : request.word1.mid(selectorText.size(), block.digits).toUpper();
    if (!isHexField(value, block.digits)) return {};
    // Refuse has still checked the value's format, so a malformed write gets no reply at all, not
    // a 55.
    if (writeAnswer_ == WriteAnswer::Accept) stored = value;
    return {{answerId, padded(selectorText + status()), kUnusedWord}};
}

QList<ReplyFrame> ParameterStore::answerSettingMode(const CanRequest& request) {
    if (writeAnswer_ == WriteAnswer::Silent) return {};
    // Refuse also clears a setting mode entered earlier.
    settingMode_ = writeAnswer_ == WriteAnswer::Accept;
    return {{hex8(answerIdOf(request.id)), padded(QStringLiteral("00") + status()), kUnusedWord}};
}

QList<ReplyFrame> ParameterStore::answerSocCalibration(const CanRequest& request) {
    if (writeAnswer_ == WriteAnswer::Silent || !isHexField(request.word1.left(4), 4)) return {};
    // Four hex digits in tenths of a percent: "01F4" stores 500, that is 50.0 %.
    if (writeAnswer_ == WriteAnswer::Accept) socTenths_ = int(hexToInt(request.word1.left(4)));
    return {{hex8(answerIdOf(request.id)), padded(status()), kUnusedWord}};
}

// Range and zero reads, calibrations (mode 00 a new scale, 01 a factor on the present one)
// and zero settings (00 measured at rest, 01 the value in bytes 1-2).
std::optional<QList<ReplyFrame>> ParameterStore::answerCalibration(const CanRequest& request) {
    // Checks both reads and the writes at read+2 for each channel in turn, returning at the first
    // identifier that matches.
    for (CalibratedChannel& calibrated : channels_) {
        const QString answerId = hex8(answerIdOf(request.id));
        const QString mode = request.word1.left(2);
        if (request.id == calibrated.rangeRead)
            return QList<ReplyFrame>{{answerId, floatWord(calibrated.range()), kUnusedWord}};
        if (calibrated.zeroRead && request.id == calibrated.zeroRead)
            return QList<ReplyFrame>{{answerId, padded(hex4(calibrated.zero)), kUnusedWord}};
        const bool calibration = request.id == calibrated.rangeRead + 2;
        const bool zero = calibrated.zeroRead && request.id == calibrated.zeroRead + 2;
        if (!calibration && !zero) continue;
        if (writeAnswer_ == WriteAnswer::Silent) return QList<ReplyFrame>{};
        if (writeAnswer_ == WriteAnswer::Accept) {
            // Mode 00 replaces the scale with the float in word 2. Mode 01 multiplies by it: a
            // factor of 1.02 on the 300 A pack current range gives 306 A.
            if (calibration && mode == QLatin1StringView("00"))
                calibrated.scale = hexToFloat(request.word2);
            else if (calibration && mode == QLatin1StringView("01"))
                calibrated.scale = float(double(calibrated.scale) * hexToFloat(request.word2));
            else if (zero && mode == QLatin1StringView("00"))
                calibrated.zero = kMeasuredZero;
            else if (zero && mode == QLatin1StringView("01"))
                calibrated.zero = int(hexToInt(request.word1.mid(2, 4)));
        }
        // Any other mode changes nothing but is still acknowledged with the store's status.
        return QList<ReplyFrame>{{answerId, padded(status()), kUnusedWord}};
    }
    return std::nullopt;
}

// The charger's values are all valid (byte 1 "01"); the module measures the port current in
// the mode its settings name.
std::optional<QList<ReplyFrame>> ParameterStore::answerCharging(const CanRequest& request) {
    const QString answerId = hex8(answerIdOf(request.id));
    switch (request.id) {
        case kChargerValues: {
            const QString selector = request.word1.left(2).toUpper();
            const int index = int(hexToInt(selector));
            // An index at or beyond 6 or a non-hex selector gets an empty reply, so values[] is
            // only read with indexes 0 to 5.
            if (!isHexText(selector) || index >= 6) return QList<ReplyFrame>{};
            return QList<ReplyFrame>{
                {answerId, selector + QStringLiteral("01FFFF"), floatWord(charger_.values[index])}};
        }
        case kPauseRead:
            return QList<ReplyFrame>{
                {answerId,
                 charger_.paused ? QStringLiteral("0100FFFF") : QStringLiteral("0101FFFF"),
                 kUnusedWord}};
        case kPauseWrite:
            if (writeAnswer_ == WriteAnswer::Silent) return QList<ReplyFrame>{};
            if (writeAnswer_ == WriteAnswer::Accept)
                charger_.paused = request.word1.mid(2, 2) == QLatin1StringView("00");
            return QList<ReplyFrame>{{answerId, padded(status()), kUnusedWord}};
        case kChargerSupply:
            return QList<ReplyFrame>{{answerId, floatWord(charger_.supplyVolts), kUnusedWord}};
        case kSocketTemperatures:
            return QList<ReplyFrame>{
                {answerId,
                 padded(hex2(charger_.socketSensors) + hex2(charger_.socketCelsius[0]) +
                        hex2(charger_.socketCelsius[1])),
                 kUnusedWord}};
        case kPortCurrent:
            return QList<ReplyFrame>{
                {answerId, padded(*field(kChargingBasic, 0)), floatWord(charger_.portAmperes)}};
        case kModuleVersion:
            return QList<ReplyFrame>{
                {answerId, QStringLiteral("00FFFFFF"), hex8(charger_.version)}};
        case kFaultReset:
            if (writeAnswer_ == WriteAnswer::Silent) return QList<ReplyFrame>{};
            // Refuse clears a fault reset requested earlier, and Accept sets it; neither changes
            // anything else in ChargerState.
            charger_.faultReset = writeAnswer_ == WriteAnswer::Accept;
            return QList<ReplyFrame>{
                {answerId, padded(QStringLiteral("00") + status()), kUnusedWord}};
        default:
            return std::nullopt;
    }
}

// The address requests always carry address byte 00: the first BIC of the chain answers.
QList<ReplyFrame> ParameterStore::answerAddress(bool write, const CanRequest& request) {
    if (bics_.empty()) return {};
    BicRegisters& first = bics_.front();
    if (!write) return {{QStringLiteral("09A12100"), padded(hex2(first.address)), kUnusedWord}};
    if (writeAnswer_ == WriteAnswer::Silent || !isHexField(request.word1.left(2), 2)) return {};
    // The new address lets register access reach this BIC by that byte. Byte 00 still reaches it
    // whatever its address.
    if (writeAnswer_ == WriteAnswer::Accept) first.address = int(hexToInt(request.word1.left(2)));
    return {{QStringLiteral("09A12300"), padded(status()), kUnusedWord}};
}

// Address byte 00 reaches the first BIC, any other the BIC with that address.
QList<ReplyFrame> ParameterStore::answerRegister(int addressByte, const CanRequest& request) {
    BicRegisters* bic = nullptr;
    for (BicRegisters& candidate : bics_)
        if (addressByte == 0 || candidate.address == addressByte) {
            bic = &candidate;
            break;
        }
    if (!bic) return {};
    const QString code = request.word1.left(6).toUpper();
    const QString answerId = QStringLiteral("09A125") + hex2(addressByte);
    // Byte 0 of 01 marks a write, and 00 a read. Only writes are silenced; an unknown code gets a
    // 55 even when the store is silent.
    const bool write = code.startsWith(QLatin1StringView("01"));
    if (write && writeAnswer_ == WriteAnswer::Silent) return {};
    // Voltage-mask codes carry four hex digits for their sixteen cells, and the other codes carry
    // two.
    const QString value = request.word2.left(code.endsWith(QLatin1StringView("0200")) ? 4 : 2);
    if (write && !isHexText(value)) return {};
    // Read codes compute a number here too, but they never use it.
    const int number = int(hexToInt(value));
    const bool accept = writeAnswer_ == WriteAnswer::Accept;

    QString shown;  // what a read carries in word 2
    if (code == QLatin1StringView("000000")) {
        shown = hex8(bic->firmware);
    } else if (code == QLatin1StringView("000101")) {
        shown = hex2(bic->cells);
    } else if (code == QLatin1StringView("000102")) {
        shown = hex2(bic->sensors);
    } else if (code == QLatin1StringView("000100")) {
        shown = hex2(bic->temperatureMask);
    } else if (code == QLatin1StringView("000200")) {
        shown = hex4(bic->voltageMask);
    } else if (code == QLatin1StringView("010101")) {
        if (accept) bic->cells = number;
    } else if (code == QLatin1StringView("010102")) {
        if (accept) bic->sensors = number;
    } else if (code == QLatin1StringView("010100")) {
        if (accept) bic->temperatureMask = std::uint8_t(number);
    } else if (code == QLatin1StringView("010200")) {
        if (accept) bic->voltageMask = std::uint16_t(number);
    } else {
        // An unknown code gets byte 55 after the six code digits, e.g. "02000055", whatever the
        // write answer.
        return {{answerId, code + QStringLiteral("55"), kUnusedWord}};
    }
    // A write echoes the code with its status in word 1, and its word 2 is unused. A read always
    // shows AA, with the value padded in word 2.
    if (write) return {{answerId, code + status(), kUnusedWord}};
    return {{answerId, code + QStringLiteral("AA"), padded(shown)}};
}

void addParameterHandlers(BmcResponder& responder, ParameterStore& store) {
    std::vector<std::uint32_t> requests;
    for (const StoredBlock& block : kBlocks) {
        requests.push_back(block.readRequest);
        requests.push_back(block.readRequest + 2);
    }
    for (std::uint32_t request : {kSocCalibrationRequest, kAddressRead, kAddressWrite})
        requests.push_back(request);
    // Each measuring channel's range read and its calibration write at +2.
    for (std::uint32_t rangeRead : {0x09A00118u, 0x09A0011Cu, 0x09A0FA18u})
        for (std::uint32_t offset : {0u, 2u}) requests.push_back(rangeRead + offset);
    for (std::uint32_t request : kChargingRequests) requests.push_back(request);
    for (std::uint32_t zeroRead : {0x09A00120u, 0x09A0FA1Cu})
        for (std::uint32_t offset : {0u, 2u}) requests.push_back(zeroRead + offset);
    // All 256 register identifiers, since any address byte may name a BIC.
    for (std::uint32_t address = 0; address <= 0xFF; ++address)
        requests.push_back(kRegisterAccess + address);
    for (const std::uint32_t request : requests) {
        responder.setHandler(request, [&store](const CanRequest& frame) {
            // A family that does not recognise the request gives nullopt, which becomes an empty
            // reply here.
            return store.answer(frame).value_or(QList<ReplyFrame>{});
        });
    }
    // Byte 0 = 00 enters setting mode; the retry-start command keeps its handler.
    BmcResponder::RequestHandler retryStart = responder.handler(kSettingModeRequest);
    responder.setHandler(kSettingModeRequest,
                         [&store, retryStart](const CanRequest& frame) -> QList<ReplyFrame> {
                             if (frame.word1.startsWith(QLatin1StringView("00")))
                                 return store.answer(frame).value_or(QList<ReplyFrame>{});
                             return retryStart ? retryStart(frame) : QList<ReplyFrame>{};
                         });
}

}  // namespace bms::sim
