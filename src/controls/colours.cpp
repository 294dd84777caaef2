#include "controls/colours.h"

#include <QColor>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace bms {
namespace {

const char* propertyName(ColourRole role) {
    switch (role) {
        case ColourRole::Background:
            return "bmsBackground";
        case ColourRole::Text:
            return "bmsTextColour";
        case ColourRole::Fill:
            return "bmsFill";
    }
    return "";
}

QColor fromBgr(quint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

void setColour(QWidget* control, ColourRole role, quint32 bgr) {
    bgr &= 0x00FFFFFF;
    const char* property = propertyName(role);
    const QVariant previous = control->property(property);
    if (previous.isValid() && previous.toUInt() == bgr) return;
    control->setProperty(property, bgr);

    QPalette palette = control->palette();
    const QColor colour = fromBgr(bgr);
    if (role == ColourRole::Text) {
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour);
        palette.setColor(QPalette::Text, colour);
    } else {
        // Fill is the colour of a shape lamp, background that of a label or button: both
        // paint the control's area.
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Button, colour);
        palette.setColor(QPalette::Base, colour);
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

std::optional<quint32> colourOf(const QWidget* control, ColourRole role) {
    const QVariant value = control->property(propertyName(role));
    if (!value.isValid()) return std::nullopt;
    return value.toUInt();
}

}  // namespace bms
