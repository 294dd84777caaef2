#pragma once

// The ASCII gateway line: "T,<BMC number as 8 hex digits>,<kind>,<fields, each followed by
// a comma>" and CR LF. Pure functions for building, splitting and masking lines.

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>

#include <initializer_list>

namespace bms {

inline constexpr QByteArrayView kLineEnd{"\r\n"};

// "T," + bmcHex + "," + kind + "," + each field followed by "," + CR LF.
QByteArray buildLine(QByteArrayView bmcHex, QByteArrayView kind,
                     std::initializer_list<QByteArrayView> fields = {});

// The relay expects every kind with "S" in front: inserted after the comma that ends field 2.
QByteArray withRelayPrefix(QByteArrayView line);

// The login and password-change payload: length byte, then the codes of characters 1 to 11
// (missing ones are the character "0"), as three 8-digit words each followed by ",".
QByteArray encodePassword(QStringView password);

// A copy of a sent line fit to show: the three password words of a login ("C") or
// password-change ("E") line, and word 2 of the frames that carry the WiFi password, become
// asterisks.
QByteArray maskedForLog(QByteArrayView line);
// A copy of a received line fit to show: word 2 of the frames that carry the WiFi password (the
// acknowledgements of its writes and the replies to its reads) becomes asterisks.
QByteArray maskedSecretWords(QByteArrayView line);

// A received line split on ",". Every comma ends a field; what follows the last comma (the
// line end) is one more field. Fields past the end read "0", as if the line had been padded
// with ",0" fields.
class LineFields {
public:
    explicit LineFields(QByteArrayView line);

    // Field n, counted from 1. The test against kKept is implied by count_ <= kKept; it is
    // written out so that the compiler sees a constant n past the array as never read.
    QLatin1StringView operator[](int n) const {
        return n >= 1 && n <= count_ && n <= kKept ? fields_[n - 1] : QLatin1StringView("0");
    }
    int count() const { return count_; }

private:
    static constexpr int kKept = 8;  // no kind reads past field 6
    QLatin1StringView fields_[kKept];
    int count_ = 0;
};

}  // namespace bms
