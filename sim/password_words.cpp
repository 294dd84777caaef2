/*
 * Packs a password into three words of eight hex digits and unpacks it. The words hold a length
 * byte, then one byte per character over eleven positions padded with '0', and are read back only
 * as far as the length says.
 */
#include "password_words.h"

#include "core/codecs.h"

namespace bms::sim {

QStringList passwordWords(const QString& password) {
    QString digits = hex2(password.size());
    const QString padded = password + QString(kMaxPasswordLength, u'0');
    // For "ab" the digits begin 02, then 61 and 62, then nine times 30 for the padding '0', which
    // makes 24 digits in all.
    for (int i = 0; i < kMaxPasswordLength; ++i) digits += hex2(padded[i].unicode());
    return {digits.left(8), digits.mid(8, 8), digits.mid(16, 8)};
}

std::optional<QString> decodePasswordWords(const QStringList& words) {
    if (words.size() != 3) return std::nullopt;
    QString digits;
    for (const QString& word : words) {
        if (word.size() != 8 || !isHexText(word)) return std::nullopt;
        digits += word;
    }
    const auto length = hexToInt(QStringView(digits).left(2));
    if (length > kMaxPasswordLength) return std::nullopt;
    QString password;
    for (int i = 0; i < length; ++i) {
        password += QChar(static_cast<char16_t>(hexToInt(QStringView(digits).mid(2 + 2 * i, 2))));
    }
    return password;
}

}  // namespace bms::sim
