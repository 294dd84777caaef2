// A value that changes never moves a control nor resizes its window: every value label of the
// main window and of every secondary window is given texts of many lengths, and every control
// keeps its place and size on every tab page. Value labels are the named labels that the form
// starts at "*" (no value read yet) or empty, and every ValueLabel.

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "controls/value_label.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "hidpi/form_pages.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

// Texts a value label may show: a word, a wide number, a sentence, several lines, a run-away.
const QString kValues[] = {
    QStringLiteral("Done"),
    QStringLiteral("-2147483648.000"),
    QStringLiteral("Refused by the BMC: the value is out of its range"),
    QStringLiteral("第一行\n第二行\n第三行"),
    QString(160, u'W'),
};

struct Layout {
    QSize window;
    QHash<QWidget*, QRect> controls;  // in the window's coordinates
};

// Where each control of `window` lies while the tab pages that hold it are in front.
Layout layoutOf(QWidget* window) {
    Layout layout;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window) continue;  // a combo box's popup, a dialog
        if (test::bringToFront(control, window)) QApplication::processEvents();
        layout.controls.insert(control,
                               QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
    }
    layout.window = window->size();
    return layout;
}

QString rectText(const QRect& rect) {
    return QStringLiteral("(%1,%2) %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// What moved or changed size between `before` and `after`.
QStringList changes(const Layout& before, const Layout& after) {
    QStringList moved;
    if (after.window != before.window)
        moved.append(QStringLiteral("the window: %1x%2 -> %3x%4")
                         .arg(before.window.width())
                         .arg(before.window.height())
                         .arg(after.window.width())
                         .arg(after.window.height()));
    for (auto it = before.controls.cbegin(); it != before.controls.cend(); ++it) {
        const QRect now = after.controls.value(it.key());
        if (now == it.value()) continue;
        const QString name = it.key()->objectName().isEmpty()
                                 ? QLatin1StringView(it.key()->metaObject()->className())
                                 : it.key()->objectName();
        moved.append(QStringLiteral("%1: %2 -> %3").arg(name, rectText(it.value()), rectText(now)));
    }
    return moved;
}

// The program writes only into labels it reaches by their form names.
std::vector<QLabel*> valueLabels(QWidget* window) {
    std::vector<QLabel*> labels;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const bool noValueYet = label->text().isEmpty() || label->text() == u"*";
        if (!label->objectName().isEmpty() && (noValueYet || dynamic_cast<ValueLabel*>(label)))
            labels.push_back(label);
    }
    return labels;
}

// The main window (no id) or a window of the catalog.
using Window = std::optional<WindowId>;

std::string windowName(const Window& window) {
    return window ? windowInfo(*window).name : "MainWindow";
}

std::vector<Window> everyWindow() {
    std::vector<Window> windows{std::nullopt};
    for (const WindowInfo& info : windowCatalog()) windows.push_back(info.id);
    return windows;
}

class ValueLabelLayoutTest : public test::MainWindowTest,
                             public ::testing::WithParamInterface<Window> {};

TEST_P(ValueLabelLayoutTest, NewValuesMoveNoControlAndKeepTheWindowSize) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* checked = &window;
    if (GetParam()) {
        checked = window.windows().open(*GetParam());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(checked));
    }
    QApplication::processEvents();
    const std::vector<QLabel*> labels = valueLabels(checked);
    // A tab page lays itself out when it is first shown: the reference has every page shown.
    layoutOf(checked);
    const Layout before = layoutOf(checked);

    for (const QString& value : kValues) {
        SCOPED_TRACE(value.toStdString());
        for (QLabel* label : labels) label->setText(value);
        QApplication::processEvents();
        const QStringList moved = changes(before, layoutOf(checked));
        EXPECT_TRUE(moved.isEmpty())
            << moved.size() << " changes with " << labels.size() << " value labels:\n"
            << moved.mid(0, 12).join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ValueLabelLayoutTest, ::testing::ValuesIn(everyWindow()),
                         [](const auto& info) { return windowName(info.param); });

}  // namespace
}  // namespace bms
