#include "malformed_line.h"

#include "core/codecs.h"

#include <QList>

namespace bms::sim {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

}  // namespace

QByteArray malformedLine(const QByteArray& line, Malformation kind, std::uint32_t bmcNumber) {
    QList<QByteArray> fields = line.chopped(kLineEnd.size()).split(',');
    // A frame line: "T", BMC, kind, identifier, word 1, word 2 and the empty item after the
    // closing comma.
    const bool hasDataWords = fields.size() >= 7;
    if (kind == Malformation::ShortDataWords && hasDataWords) {
        fields[4].truncate(4);
        fields[5].truncate(4);
        return fields.join(',') + kLineEnd;
    }
    if (kind == Malformation::ForeignBmc && fields.size() >= 2) {
        fields[1] = hex8(static_cast<std::uint32_t>(bmcNumber + 1)).toLatin1();
        return fields.join(',') + kLineEnd;
    }
    return QByteArrayLiteral("#?~ garbage ~?#") + kLineEnd;
}

}  // namespace bms::sim
