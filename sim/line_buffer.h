#pragma once

// Assembles received bytes into lines. A line feed ends a line and a carriage return before
// it is dropped, so lines from a serial link and from TCP look the same.

#include <QByteArray>
#include <QList>

namespace bms::sim {

class LineBuffer {
public:
    // The lines completed by data, without their line ends.
    QList<QByteArray> append(QByteArrayView data);

private:
    QByteArray pending_;
};

}  // namespace bms::sim
