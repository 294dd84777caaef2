#pragma once

// The gateway line text as the BMC side sees it: splitting a line received from the tool and
// writing the lines the BMC sends back ("T,<BMC number in 8 hex digits>,<kind>,<fields,>\r\n").

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace bms::sim {

// One CAN frame sent to the tool: identifier and two data words, 8 upper-case hex digits each.
struct ReplyFrame {
    QString id;
    QString word1;
    QString word2;
    friend bool operator==(const ReplyFrame&, const ReplyFrame&) = default;
};

// A CAN frame received from the tool in a kind "6" line.
struct CanRequest {
    std::uint32_t id = 0;
    QString word1;
    QString word2;
};

struct ReceivedLine {
    QString bmcField;  // field 2 as received
    QString kind;
    QStringList payload;  // fields 4 and on
};

// Splits a line (its line end may be present or not). None when field 1 is not "T" or the kind
// is missing. The empty item after the closing comma is not part of the payload.
std::optional<ReceivedLine> parseReceivedLine(QStringView line);

// Whether field 2 is the 8-hex-digit form of bmcNumber (either case).
bool isAddressedTo(const ReceivedLine& line, std::uint32_t bmcNumber);

// The CAN frame of a kind "6" line; none when the identifier is not 8 hex digits.
std::optional<CanRequest> canRequestOf(const ReceivedLine& line);

QString controlLine(std::uint32_t bmcNumber, const QString& kind, const QStringList& payload = {});
QString frameLine(std::uint32_t bmcNumber, const ReplyFrame& frame);

// The answer identifier of a BMC request: "09A0" becomes "09A1" and 1 is added.
inline constexpr std::uint32_t answerIdOf(std::uint32_t requestId) {
    return requestId + 0x10001;
}

}  // namespace bms::sim
