#pragma once

// Control colours as 0x00BBGGRR words, the form the window logic reads and compares
// ("if the background is not light grey"). The word is kept on the widget so it can be read
// back exactly, and applied to the widget's palette.

#include <QtGlobal>

#include <optional>

class QWidget;

namespace bms {

namespace colour {
inline constexpr quint32 Red = 255;
inline constexpr quint32 Green = 65280;
inline constexpr quint32 Orange = 33023;
inline constexpr quint32 Yellow = 65535;
inline constexpr quint32 Cyan = 16776960;
inline constexpr quint32 LightGrey = 12632256;
inline constexpr quint32 Grey = 8421504;
inline constexpr quint32 White = 16777215;
inline constexpr quint32 Black = 0;
}  // namespace colour

enum class ColourRole { Background, Text, Fill };

void setColour(QWidget* control, ColourRole role, quint32 bgr);
// The word last set for that role, or nothing when it was never set.
std::optional<quint32> colourOf(const QWidget* control, ColourRole role);

inline void setBackground(QWidget* control, quint32 bgr) {
    setColour(control, ColourRole::Background, bgr);
}
inline void setTextColour(QWidget* control, quint32 bgr) {
    setColour(control, ColourRole::Text, bgr);
}
inline void setFill(QWidget* control, quint32 bgr) {
    setColour(control, ColourRole::Fill, bgr);
}

}  // namespace bms
