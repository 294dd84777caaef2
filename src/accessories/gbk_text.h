#pragma once

// The WiFi module's text encoding: GBK (code page 936), one byte for ASCII, two for a Chinese
// character. Where the Qt build offers no GBK converter, only ASCII texts are written and
// bytes above 0x7F read as the replacement character.

#include <QByteArray>
#include <QString>

#include <optional>

namespace bms::gbk {

bool available();
// The GBK bytes of the text; none when a character has no GBK form.
std::optional<QByteArray> encode(QStringView text);
// Plain text of GBK bytes; undecodable bytes read as the replacement character.
QString decode(QByteArrayView bytes);

}  // namespace bms::gbk
