#pragma once

// The three data words in which the tool sends a password at login and password change:
// the length byte and the codes of characters 1-3, then characters 4-7 and 8-11; positions
// beyond the password carry the character "0".

#include <QString>
#include <QStringList>

#include <optional>

namespace bms::sim {

inline constexpr int kMaxPasswordLength = 11;

// Three words of 8 upper-case hex digits. Only for passwords of at most 11 characters.
QStringList passwordWords(const QString& password);

// The password carried by three words; none when a word is not 8 hex digits or the length
// byte exceeds 11.
std::optional<QString> decodePasswordWords(const QStringList& words);

}  // namespace bms::sim
