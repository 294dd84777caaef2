#pragma once

// Factory mode: the file "BMS_Factory.txt" beside the program. Any text in it shows the two
// factory buttons; the factory requests are sent only when the text, trimmed, is exactly six
// hex digits, which then lead every factory request identifier in upper case.

#include <QString>

namespace bms {

struct FactoryMode {
    bool enabled = false;  // the file has text: the factory buttons are shown
    QString prefix;        // six upper-case hex digits; empty when the text is no usable prefix
    QString refused;       // the trimmed text when it is no usable prefix, to tell the engineer

    bool canSend() const { return !prefix.isEmpty(); }

    static FactoryMode fromFileText(const QString& text);
};

}  // namespace bms
