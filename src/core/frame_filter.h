#pragma once

// The frame monitor's filter by CAN identifier: a line passes when the identifier it carries
// contains the typed text (a whole identifier or part of one, in either case). The tool's own
// messages always pass; gateway lines without an identifier (hello, status poll, login) do not
// while a filter is set.

#include <QString>
#include <QStringView>

namespace bms {

class FrameFilter {
public:
    // Blanks around the text are ignored; an empty text lets every line pass.
    void setText(QStringView text);
    bool isSet() const { return !part_.isEmpty(); }
    bool passes(QStringView line) const;

private:
    QString part_;
};

}  // namespace bms
