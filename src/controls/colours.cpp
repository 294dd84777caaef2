#include "controls/colours.h"

#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <array>
#include <utility>

namespace bms {
namespace {

// The colour words of every control given one. They are kept beside the controls rather than
// as properties of them: a property is found by its name, a walk through the property names of
// every class of the control, and the live values change colour several times per frame.
class ColourWords {
public:
    std::optional<quint32> of(const QWidget* control, ColourRole role) const {
        const auto it = words_.constFind(control);
        if (it == words_.cend()) return std::nullopt;
        return (*it)[std::size_t(role)];
    }

    // False when the control had that word already.
    bool set(QWidget* control, ColourRole role, quint32 bgr) {
        auto it = words_.find(control);
        if (it == words_.end()) {
            it = words_.insert(control, {});
            // Forgotten with the control: a new control at its address starts without colours.
            QObject::connect(control, &QObject::destroyed,
                             [this, control] { words_.remove(control); });
        }
        std::optional<quint32>& word = (*it)[std::size_t(role)];
        if (word == bgr) return false;
        word = bgr;
        return true;
    }

private:
    QHash<const QWidget*, std::array<std::optional<quint32>, 3>> words_;
};

// Never destroyed: controls that outlive the static objects still say when they go.
ColourWords& colourWords() {
    static auto* words = new ColourWords;
    return *words;
}

QColor fromBgr(quint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void applyPalette(QWidget* control, ColourRole role, quint32 bgr) {
    const QColor colour = fromBgr(bgr);
    QPalette palette = control->palette();
    if (role == ColourRole::Text) {
        if (palette.color(QPalette::WindowText) == colour &&
            palette.color(QPalette::Text) == colour)
            return;
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour);
        palette.setColor(QPalette::Text, colour);
    } else {
        // Fill is the colour of a shape lamp, background that of a label or button: both
        // paint the control's area.
        if (control->autoFillBackground() && palette.color(QPalette::Window) == colour) return;
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Button, colour);
        palette.setColor(QPalette::Base, colour);
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

// A new palette is costly (Qt resolves it and hands it down to the children), and during a
// burst of frames a control may change colour many times before it is next painted (the live
// values blink once per summary frame). So the palette is brought up to date once, when the
// event loop next handles posted events, before anything is painted; the colour word, which
// the window logic, scripts and snapshots read, changes at once.
class PendingPalettes {
public:
    void add(QWidget* control, ColourRole role) {
        QPointer<QWidget>& entry = pending_[{control, int(role)}];
        if (!entry) entry = control;  // a new entry, or a new control at a freed address
        if (scheduled_) return;
        scheduled_ = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { applyAll(); }, Qt::QueuedConnection);
    }

private:
    void applyAll() {
        scheduled_ = false;
        const auto pending = std::exchange(pending_, {});
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            QWidget* control = it.value();
            if (!control) continue;
            const auto role = ColourRole(it.key().second);
            if (const std::optional<quint32> bgr = colourOf(control, role))
                applyPalette(control, role, *bgr);
        }
    }

    QHash<std::pair<const QWidget*, int>, QPointer<QWidget>> pending_;
    bool scheduled_ = false;
};

PendingPalettes& pendingPalettes() {
    static PendingPalettes pending;
    return pending;
}

}  // namespace

void setColour(QWidget* control, ColourRole role, quint32 bgr) {
    if (colourWords().set(control, role, bgr & 0x00FFFFFF)) pendingPalettes().add(control, role);
}

std::optional<quint32> colourOf(const QWidget* control, ColourRole role) {
    return colourWords().of(control, role);
}

}  // namespace bms
