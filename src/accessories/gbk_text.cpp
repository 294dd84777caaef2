/*
 * Converts text to and from GBK bytes with Qt's converters, or keeps to plain ASCII when the build
 * has no GBK codec.
 */
#include "accessories/gbk_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace bms::gbk {
namespace {

constexpr const char* kName = "GBK";
constexpr char16_t kReplacement = 0xFFFD;

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

bool available() {
    // Looked up once per run; the function-local static keeps the answer.
    static const bool known = QStringEncoder(kName).isValid() && QStringDecoder(kName).isValid();
    return known;
}

std::optional<QByteArray> encode(QStringView text) {
    if (!available()) {
        if (!isAscii(text)) return std::nullopt;
        return text.toLatin1();
    }
    QStringEncoder encoder(kName);
    QByteArray bytes = encoder.encode(text);
    // A character without a GBK form is substituted silently: only an exact round trip counts.
    if (encoder.hasError() || decode(bytes) != text) return std::nullopt;
    return bytes;
}

QString decode(QByteArrayView bytes) {
    if (!available()) {
        QString text;
        text.reserve(bytes.size());
        for (char byte : bytes)
            text.append(uchar(byte) < 0x80 ? QChar(uchar(byte)) : QChar(kReplacement));
        return text;
    }
    QStringDecoder decoder(kName);
    return decoder.decode(bytes);
}

}  // namespace bms::gbk
