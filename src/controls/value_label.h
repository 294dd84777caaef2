#pragma once

// A label that shows a value written while its window is open: a reading, a state, "Wait",
// "Done" or a status text. Its size hints are the room it keeps for such a value, whatever it
// shows now, so that a new value never moves the controls around it nor widens its window. A
// value longer than the room it is given is cut off at the label's edge, as in a fixed form.

#include <QLabel>
#include <QStringList>

#include <span>

namespace bms {

// The room a value label keeps.
struct ValueRoom {
    const char* widest = nullptr;  // the widest value it shows; nullptr: a number such as
                                   // "-12345.678"
    std::span<const char* const> words = {};  // words it shows besides, in either language
    int lines = 1;                            // a wrapped status text may need more than one
};

// Scripts, snapshots and messages know it as the label it is: it adds no meta-object of its own.
class ValueLabel : public QLabel {
public:
    ValueLabel(const QString& text, ValueRoom room);

    // Widens the room to fit `text` as well: a caption the label shows before its first value,
    // in either language.
    void keepRoomFor(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Its height is the room it keeps, not what the text needs when wrapped.
    bool hasHeightForWidth() const override;

private:
    QStringList texts_;  // the room fits each of them, the form's text included
    int lines_;
};

}  // namespace bms
