// The mouse wheel over the value boxes of every window: a combo box or a spin box turns only
// while it has the keyboard focus, and the wheel never gives it the focus; over one without
// focus the wheel scrolls the page that holds it.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

// One notch of the wheel towards the user, over the middle of `target`.
void wheelDown(QWidget* target) {
    const QPointF centre = QRectF(target->rect()).center();
    QWheelEvent event(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// What the wheel could change: a combo box's item or a spin box's text.
QString valueOf(const QWidget* box) {
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return QString::number(combo->currentIndex());
    return static_cast<const QAbstractSpinBox*>(box)->text();
}

// Brings every tab page that holds `widget` to the front.
void bringForward(QWidget* widget) {
    for (QWidget* page = widget; page->parentWidget(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
            tabs && qobject_cast<QStackedWidget*>(page->parentWidget()))
            tabs->setCurrentWidget(page);
}

class WheelTest : public MainWindowTest {
protected:
    // Every combo box and spin box of the main window and of every secondary window.
    QList<QWidget*> everyValueBox() {
        QList<QWidget*> windows{&window};
        for (const WindowInfo& info : windowCatalog())
            windows.append(window.windows().open(info.id));
        QList<QWidget*> boxes;
        for (QWidget* each : windows) {
            for (QComboBox* combo : each->findChildren<QComboBox*>()) boxes.append(combo);
            for (QAbstractSpinBox* spin : each->findChildren<QAbstractSpinBox*>())
                boxes.append(spin);
        }
        return boxes;
    }
};

TEST_F(WheelTest, NoValueBoxOfAnyWindowTurnsWithoutFocus) {
    window.show();
    const QList<QWidget*> boxes = everyValueBox();
    ASSERT_FALSE(boxes.isEmpty());
    int turnable = 0;
    for (QWidget* box : boxes) {
        SCOPED_TRACE(box->window()->objectName().toStdString() + " " +
                     box->objectName().toStdString());
        EXPECT_NE(box->focusPolicy(), Qt::WheelFocus);
        // The first item, so that the wheel would move to the second.
        auto* combo = qobject_cast<QComboBox*>(box);
        if (combo && combo->count() > 1) {
            combo->setCurrentIndex(0);
            if (box->isEnabled()) ++turnable;
        }
        box->clearFocus();
        const QString before = valueOf(box);
        wheelDown(box);
        EXPECT_EQ(valueOf(box), before);
    }
    EXPECT_GT(turnable, 0);
}

TEST_F(WheelTest, TheWheelTurnsAValueBoxThatHasTheFocus) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* mode = control<QComboBox>("网络模式选择框");
    mode->setCurrentIndex(0);
    mode->setFocus();
    ASSERT_TRUE(mode->hasFocus());
    wheelDown(mode);
    EXPECT_EQ(mode->currentIndex(), 1);
}

TEST_F(WheelTest, TheWheelOverABoxWithoutFocusScrollsItsPage) {
    auto* buzzer = control<QComboBox>("是否打开蜂鸣器选择组合框");
    bringForward(buzzer);
    QScrollArea* page = nullptr;
    for (QWidget* up = buzzer->parentWidget(); up && !page; up = up->parentWidget())
        page = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(page, nullptr);
    // As on a screen too low for the page.
    page->setMaximumHeight(120);
    window.show();
    QScrollBar* bar = page->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 0; }));
    bar->setValue(0);
    buzzer->setCurrentIndex(0);
    wheelDown(buzzer);
    EXPECT_EQ(buzzer->currentIndex(), 0);
    EXPECT_GT(bar->value(), 0);
}

}  // namespace
}  // namespace bms
