/*
 * Splits lines received from the tool into their fields and builds the lines the BMC sends back. A
 * received line goes through parseReceivedLine first; isAddressedTo and canRequestOf then read its
 * fields. Replies go out through frameLine, which wraps a frame as a kind "7" control line.
 */
#include "gateway_text.h"

#include "core/codecs.h"

namespace bms::sim {

namespace {

bool isHexWord(QStringView text) {
    return text.size() == 8 && isHexText(text);
}

}  // namespace

std::optional<ReceivedLine> parseReceivedLine(QStringView line) {
    while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
    QStringList fields = line.toString().split(u',');
    // Only a trailing empty item beyond the third field is dropped, so "T,00000001,6," gives an
    // empty payload. "T,x,," still keeps its empty kind and is refused below.
    if (fields.size() > 3 && fields.back().isEmpty()) fields.removeLast();
    if (fields.size() < 3 || fields[0] != QLatin1StringView("T") || fields[2].isEmpty())
        return std::nullopt;
    return ReceivedLine{fields[1], fields[2], fields.mid(3)};
}

bool isAddressedTo(const ReceivedLine& line, std::uint32_t bmcNumber) {
    return isHexWord(line.bmcField) && hexToInt(line.bmcField) == bmcNumber;
}

std::optional<CanRequest> canRequestOf(const ReceivedLine& line) {
    if (line.payload.isEmpty() || !isHexWord(line.payload[0])) return std::nullopt;
    const auto word = [&line](qsizetype index) {
        // Missing data words come out as empty strings rather than failing, so a request carrying
        // only an identifier still parses.
        return index < line.payload.size() ? line.payload[index].toUpper() : QString();
    };
    return CanRequest{static_cast<std::uint32_t>(hexToInt(line.payload[0])), word(1), word(2)};
}

QString controlLine(std::uint32_t bmcNumber, const QString& kind, const QStringList& payload) {
    QString text = QStringLiteral("T,") + hex8(bmcNumber) + u',' + kind + u',';
    for (const QString& field : payload) text += field + u',';
    return text + QStringLiteral("\r\n");
}

QString frameLine(std::uint32_t bmcNumber, const ReplyFrame& frame) {
    return controlLine(bmcNumber, QStringLiteral("7"), {frame.id, frame.word1, frame.word2});
}

}  // namespace bms::sim
