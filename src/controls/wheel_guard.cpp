#include "controls/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace bms {
namespace {

bool holdsAValue(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// The wheel over `box` goes to the nearest scroll area that holds it, if any.
void scrollPageOf(const QWidget* box, const QWheelEvent& wheel) {
    for (QWidget* up = box->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (!area) continue;
        QWidget* viewport = area->viewport();
        QWheelEvent moved(viewport->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(),
                          wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                          wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(),
                          wheel.pointingDevice());
        QCoreApplication::sendEvent(viewport, &moved);
        return;
    }
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!holdsAValue(watched)) return false;
        auto* box = static_cast<QWidget*>(watched);
        // Polished once, before the box is first shown: from then on a click or Tab gives it
        // the focus, the wheel does not.
        if (event->type() == QEvent::Polish && box->focusPolicy() == Qt::WheelFocus)
            box->setFocusPolicy(Qt::StrongFocus);
        if (event->type() != QEvent::Wheel || box->hasFocus()) return false;
        scrollPageOf(box, *static_cast<QWheelEvent*>(event));
        return true;
    }
};

}  // namespace

void guardWheelOfValueBoxes(QObject* owner) {
    qApp->installEventFilter(new WheelGuard(owner));
}

}  // namespace bms
