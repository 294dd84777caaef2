// Values as the simulated devices report them fit the room their labels keep: every window is
// opened, each of its read buttons clicked, and every value label on every tab page must show
// its whole text.

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "controls/value_label.h"
#include "controls/window_catalog.h"
#include "e2e/module_e2e.h"

namespace bms::test {
namespace {

// The value labels of `window` on its current tab pages whose text does not fit them.
QStringList cutValues(const QWidget* window) {
    QStringList cut;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!dynamic_cast<const ValueLabel*>(label) || !label->isVisible()) continue;
        const QFontMetrics metrics = label->fontMetrics();
        const int indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
        const QSize needed = metrics.size(0, label->text()) + QSize(indent, 0);
        const QSize room = label->contentsRect().size();
        if (needed.width() > room.width() || needed.height() > room.height())
            cut.append(QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                           .arg(label->objectName(), label->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height()));
    }
    return cut;
}

// Brings each page of each tab control of `window` to the front in turn.
QStringList cutValuesOnEveryPage(QWidget* window) {
    QStringList cut = cutValues(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            cut += cutValues(window);
        }
    cut.removeDuplicates();
    return cut;
}

class ValueRoomEndToEndTest : public ModuleEndToEndTest {};

TEST_F(ValueRoomEndToEndTest, ReportedValuesFitTheirLabels) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    connectToSimulator();
    ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
    QStringList cut = cutValuesOnEveryPage(&window);
    for (const WindowInfo& info : windowCatalog()) {
        // The error notice closes itself while the replies come in.
        const QPointer<QWidget> opened = window.windows().open(info.id);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
        for (QPushButton* button : opened->findChildren<QPushButton*>())
            if (button->objectName().startsWith(u'读') && button->isVisible()) button->click();
        QTest::qWait(1000);
        if (!opened) continue;
        for (const QString& value : cutValuesOnEveryPage(opened))
            cut.append(QLatin1StringView(info.name) + QStringLiteral(" ") + value);
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " values cut off:\n"
                               << cut.join(u'\n').toStdString();
}

}  // namespace
}  // namespace bms::test
