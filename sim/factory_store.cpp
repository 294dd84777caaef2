/*
 * Keeps what the factory writes: four counters on ids built from a configurable prefix, and, for
 * each BIC, a voltage reference and per-cell measured voltages. The handlers hold the FactoryStore
 * by reference, so it must outlive them. Counter and calibration writes are answered with an
 * accepted or refused status word, and reference reads with the stored value. Requests naming a
 * BIC the pack lacks get no reply.
 */
#include "factory_store.h"

#include "bmc_responder.h"
#include "core/bmc_words.h"
#include "core/codecs.h"

namespace bms::sim {
namespace {

constexpr std::uint32_t kReferenceRead = 0x09A02C00;     // + the BIC number
constexpr std::uint32_t kCalibrationWrite = 0x09A02E00;  // + the BIC number
constexpr std::uint32_t kReferenceReply = 0x09A12D00;
constexpr std::uint32_t kCalibrationReply = 0x09A12F00;

QString statusWord(bool accepted) {
    return accepted ? QStringLiteral("AAFFFFFF") : QStringLiteral("55FFFFFF");
}

std::uint32_t wordValue(const QString& word) {
    return std::uint32_t(hexToInt(word));
}

}  // namespace

FactoryStore::FactoryStore(const PackModel& pack) : cellsPerBic_(pack.cellsPerBic()) {
    // Boards leave their own factory with slightly different references.
    for (int number = 1; number <= pack.bicCount(); ++number)
        bics_.push_back({2490 + number % 10, {}});
}

QList<ReplyFrame> FactoryStore::writeCounter(int suffix, const CanRequest& request) {
    const std::uint32_t whole = wordValue(request.word1);
    switch (suffix) {
        case 0:
            counters_.bmcNumber = whole;
            break;
        case 2:
            counters_.workingTime = whole;
            break;
        case 4:
            counters_.chargeWhole = whole;
            // Suffixes 4 and 6 take the whole part from word1 and the fraction, as a float, from
            // word2.
            counters_.chargeFraction = hexToFloat(request.word2);
            break;
        case 6:
            counters_.dischargeWhole = whole;
            counters_.dischargeFraction = hexToFloat(request.word2);
            break;
        default:
            // No handler is registered for other suffixes, so this case is reached only by direct
            // calls.
            return {};
    }
    return {{hex8(answerIdOf(request.id)), statusWord(true), kUnusedWord}};
}

std::optional<QList<ReplyFrame>> FactoryStore::answerBic(const CanRequest& request) {
    const int number = int(request.id & 0xFF);
    // The BIC number is the id's low byte, checked against the BICs the pack had at construction.
    if (number < 1 || number > int(bics_.size())) return std::nullopt;
    BicCalibration& bic = bics_[std::size_t(number - 1)];
    if ((request.id & ~0xFFu) == kReferenceRead)
        return QList<ReplyFrame>{{hex8(kReferenceReply + std::uint32_t(number)),
                                  hex4(bic.referenceMv) + QStringLiteral("0000"), kUnusedWord}};
    if ((request.id & ~0xFFu) != kCalibrationWrite || request.word1.size() != 8)
        return std::nullopt;
    // word1 holds eight hex digits: method, millivolts, cell. Example: 010CE403 is method 1, 3300
    // mV, cell index 3.
    const int method = int(hexToInt(request.word1.first(2)));
    const int millivolts = int(hexToInt(request.word1.sliced(2, 4)));
    const int cell = int(hexToInt(request.word1.sliced(6, 2)));
    bool accepted = true;
    // Method 0 sets the reference whatever the cell. Method 1 stores a reading for cell indices 0
    // to cellsPerBic-1. Anything else is still answered, with the refusal status.
    if (method == 0)
        bic.referenceMv = millivolts;
    else if (method == 1 && cell < cellsPerBic_)
        bic.measuredMv[cell] = millivolts;
    else
        accepted = false;
    return QList<ReplyFrame>{
        {hex8(kCalibrationReply + std::uint32_t(number)), statusWord(accepted), kUnusedWord}};
}

void addFactoryHandlers(BmcResponder& responder, FactoryStore& store, std::uint32_t prefix) {
    for (int suffix = 0; suffix <= 6; suffix += 2)
        responder.setHandler((prefix << 8) + std::uint32_t(suffix),
                             [&store, suffix](const CanRequest& request) {
                                 return store.writeCounter(suffix, request);
                             });
    // Handlers cover BIC numbers 1-255 whatever the pack's size; answerBic turns the unknown ones
    // into an empty answer.
    for (std::uint32_t bic = 1; bic <= 0xFF; ++bic)
        for (std::uint32_t base : {kReferenceRead, kCalibrationWrite})
            responder.setHandler(base + bic, [&store](const CanRequest& request) {
                return store.answerBic(request).value_or(QList<ReplyFrame>{});
            });
}

}  // namespace bms::sim
