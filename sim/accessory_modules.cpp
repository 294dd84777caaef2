/*
 * Simulates four register-based accessory modules (switches, sensors, radio, WiFi), a location
 * reporter and a logger clock, all on one AccessoryModules object. installAccessoryModules gives
 * each register set a handler under its own request id and adds handlers for location and clock
 * requests. It also adds a poll follower that appends sensor readings, when enabled, and any
 * running position reports. The location state set by startReport and the clock offset set by
 * answerClock persist between calls.
 */
#include "accessory_modules.h"

#include "accessories/gbk_text.h"
#include "core/codecs.h"

#include <bit>
#include <cmath>

namespace bms::sim {
namespace {

// Sensor numbers first, first + 1, first + 2 and first + 3 each report once per poll.
constexpr int kSensorsReporting = 4;
constexpr std::uint32_t kLocationRequest = 0x09A20016;
constexpr std::uint32_t kLocationReports = 0x09A20017;
constexpr std::uint32_t kLoggerRequest = 0x09A21102;
constexpr int kTimeRegister = 0;
constexpr int kDateRegister = 4;

// The float's raw bit pattern, written with hex8.
QString singleWord(float value) {
    return hex8(std::bit_cast<std::uint32_t>(value));
}

// A text block as the WiFi module keeps it: GBK bytes, zero-filled, four to a register.
void setText(ModuleRegisters& registers, std::uint32_t firstAddress, int bytes,
             const QString& text) {
    // If encoding fails, the block is all zeros. Text longer than `bytes` is cut off. `bytes` must
    // be a multiple of 4 for the sliced() calls to stay in range.
    QByteArray block = gbk::encode(text).value_or(QByteArray());
    block.resize(bytes, '\0');
    // Each 4-byte slice goes to the next block-2 address; 32 bytes fill eight registers from
    // firstAddress to firstAddress + 28.
    for (int i = 0; i < bytes; i += 4)
        registers.set(2, firstAddress + std::uint32_t(i),
                      QString::fromLatin1(block.sliced(i, 4).toHex()));
}

// Operation byte, then 80 or 00 as the flag byte, then the degrees-and-minutes number (for example
// 2230) written with hex4.
QString positionWord1(int operation, bool flag, int degreesAndMinutes) {
    return hex2(operation) + (flag ? QStringLiteral("80") : QStringLiteral("00")) +
           hex4(degreesAndMinutes);
}

}  // namespace

AccessoryModules::AccessoryModules() {
    switches.set(1, 0, hex8(102));                   // software version
    switches.set(2, 1, QStringLiteral("32000000"));  // analog or PWM initial value 50

    sensors.set(1, 0, hex8(201));  // firmware version; sensor start number 0

    radio.set(1, 0, hex8(110));
    radio.set(3, 0, hex8(110));
    // Blocks 0 and 2 get the same user number, group and channel.
    for (const int block : {0, 2}) {
        radio.set(block, 0, hex8(123456789));             // user number
        radio.set(block, 4, QStringLiteral("01000000"));  // group
        radio.set(block, 5, QStringLiteral("4C000000"));  // channel 76
    }
    radio.set(0, 0x10, QStringLiteral("18FF50E5"));
    radio.set(0, 0x14, QStringLiteral("18FFFFFF"));

    wifi.set(1, 0, hex8(300));
    setText(wifi, 0x00, 32, QStringLiteral("储能站-WiFi"));
    setText(wifi, 0x20, 32, QStringLiteral("demo-pass"));
    setText(wifi, 0x40, 32, QStringLiteral("127.0.0.1"));
    setText(wifi, 0x60, 8, QStringLiteral("10000"));
}

// Humidity and temperature drift slowly, each sensor a little apart.
QList<ReplyFrame> AccessoryModules::sensorReadings() {
    // Advancing once per call makes the readings move on at each poll.
    ++readingStep_;
    // The first sensor number is the first byte of block 2, address 0.
    const int first = int(hexToInt(sensors.value(2, 0).left(2)));
    QList<ReplyFrame> frames;
    for (int i = 0; i < kSensorsReporting; ++i) {
        const double phase = (readingStep_ + 7 * i) / 10.0;
        // Values are in tenths. At step 1 for sensor 0, the phase is 0.1, so humidity is
        // round(557.99) = 558 and temperature is round(269.85) = 270. Each further sensor adds 0.7
        // to the phase, 1 % to humidity and −1 °C to temperature.
        const int humidity = int(std::lround(10 * (55 + 8 * std::sin(phase) + i)));
        const int temperature = int(std::lround(10 * (24 + 3 * std::cos(phase) - i)));
        frames.append(
            sensors.frame(hex2(0) + hex8(first + i).right(6), hex4(humidity) + hex4(temperature)));
    }
    return frames;
}

QList<ReplyFrame> AccessoryModules::startReport(const CanRequest& request) {
    // Only an 8-digit word1 whose first byte is 10 starts or stops reporting.
    if (request.word1.size() != 8 || request.word1.left(2) != QLatin1StringView("10")) return {};
    const auto duration = int(hexToInt(request.word1.sliced(2, 2)));
    reporting_ = duration != 0;
    // The second byte is the duration in seconds: 00 stops reporting, FF reports without end, and
    // for example 1E reports for 30 s.
    reportUntil_ = duration == 0xFF ? QDeadlineTimer(QDeadlineTimer::Forever)
                                    : QDeadlineTimer(std::chrono::seconds(duration));
    // The first set of reports goes back at once, as the reply to the request.
    return positionReports();
}

// A fix near 22°30' N, 113°56' E, at the host's UTC time.
QList<ReplyFrame> AccessoryModules::positionReports() const {
    if (!reporting_ || reportUntil_.hasExpired()) return {};
    const QTime now = QDateTime::currentDateTimeUtc().time();
    const QString id = hex8(kLocationReports);
    // The time of day is written as the decimal hhmmss number; for example, 13:05:09 gives 130509
    // before hex8.
    const int timeOfDay = now.hour() * 10000 + now.minute() * 100 + now.second();
    return {
        {id, hex2(0x10) + QStringLiteral("80") + hex4(now.msec()), hex8(timeOfDay)},
        {id, positionWord1(0x11, true, 2230), singleWord(0.1234f)},
        {id, positionWord1(0x12, true, 11356), singleWord(0.789f)},
    };
}

// Writes move only this offset, so the logger clock keeps running from the time that was written.
QDateTime AccessoryModules::loggerTime() const {
    return QDateTime::currentDateTimeUtc().addMSecs(clockOffsetMs_);
}

QList<ReplyFrame> AccessoryModules::answerClock(const CanRequest& request) {
    const std::optional<RegisterAccess> access = registerAccessOf(request);
    // Only block 0 is answered; the reply id is one above the request id, and word1 is echoed in
    // upper case.
    if (!access || access->block != 0) return {};
    const QString word1 = request.word1.toUpper();
    const QString id = hex8(kLoggerRequest + 1);
    const QDateTime now = loggerTime();
    if (access->write) {
        const auto byte = [&request](int n) {
            return int(hexToInt(request.word2.sliced(2 * n, 2)));
        };
        QDateTime set = now;
        // Time layout: byte 0 is seconds, byte 1 minutes, byte 2 hours. For example, "1E0B0900"
        // sets 09:11:30, and reads use the same layout.
        if (access->address == kTimeRegister) set.setTime(QTime(byte(2), byte(1), byte(0)));
        if (access->address == kDateRegister) {
            set.setDate(QDate(2000 + byte(3), byte(2), byte(1)));
            // The weekday written in byte 0 is kept apart and reported in place of the computed
            // one from then on.
            weekdayOverride_ = byte(0);
        }
        // An invalid time or date leaves the offset as it was, but the write is still echoed.
        if (set.isValid()) clockOffsetMs_ = QDateTime::currentDateTimeUtc().msecsTo(set);
        return {{id, word1, request.word2.toUpper()}};
    }
    if (access->address == kTimeRegister)
        return {{id, word1,
                 hex2(now.time().second()) + hex2(now.time().minute()) + hex2(now.time().hour()) +
                     QStringLiteral("00")}};
    if (access->address == kDateRegister) {
        // Without an override, Qt's day of week is used, from 1 for Monday to 7 for Sunday.
        const int weekday = weekdayOverride_ >= 0 ? weekdayOverride_ : now.date().dayOfWeek();
        return {{id, word1,
                 hex2(weekday) + hex2(now.date().day()) + hex2(now.date().month()) +
                     hex2(now.date().year() % 100)}};
    }
    // Any other address reads as zero.
    return {{id, word1, QStringLiteral("00000000")}};
}

void installAccessoryModules(BmcResponder& responder, bool sensorsReport) {
    auto modules = std::make_shared<AccessoryModules>();
    for (ModuleRegisters* registers :
         {&modules->switches, &modules->sensors, &modules->radio, &modules->wifi}) {
        responder.setHandler(registers->requestId(),
                             [registers, modules](const CanRequest& request) {
                                 const std::optional<ReplyFrame> reply = registers->answer(request);
                                 return reply ? QList<ReplyFrame>{*reply} : QList<ReplyFrame>{};
                             });
    }
    responder.setHandler(kLocationRequest, [modules](const CanRequest& request) {
        return modules->startReport(request);
    });
    responder.setHandler(kLoggerRequest, [modules](const CanRequest& request) {
        return modules->answerClock(request);
    });
    // Position reports are always appended, and they are empty unless reporting is on and has not
    // yet expired.
    responder.addPollFollower([modules, sensorsReport] {
        return (sensorsReport ? modules->sensorReadings() : QList<ReplyFrame>{}) +
               modules->positionReports();
    });
}

}  // namespace bms::sim
