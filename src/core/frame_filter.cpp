#include "core/frame_filter.h"

#include <QList>

namespace bms {
namespace {

// "T,<BMC number>,<kind>,<identifier>,<word 1>,<word 2>,": the CAN frames of kinds "6" (sent)
// and "7" (received) carry their identifier in the fourth field.
QStringView identifierOf(QStringView line) {
    const QList<QStringView> fields = line.split(u',');
    if (fields.size() < 5 || (fields[2] != u"6" && fields[2] != u"7")) return {};
    return fields[3];
}

}  // namespace

void FrameFilter::setText(QStringView text) {
    part_ = text.trimmed().toString();
}

bool FrameFilter::passes(QStringView line) const {
    if (part_.isEmpty() || !line.startsWith(u"T,")) return true;
    return identifierOf(line).contains(part_, Qt::CaseInsensitive);
}

}  // namespace bms
