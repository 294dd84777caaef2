// The clipping check itself: each case builds one control into a shown window and says whether
// the check must report it.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

#include "hidpi/clipping.h"

namespace bms::test {
namespace {

// Long enough that the 40 and 60 pixel widths below cannot hold it, while a layout in the 500-wide
// window gives it room.
const QString kCaption = QStringLiteral("A caption that needs a good deal of room");

struct Case {
    const char* what;
    std::function<void(QWidget* window)> build;
    // Whether the report must list at least one offender for this window.
    bool clipped;
};

template <class W>
W* fixedWidth(W* widget, int width) {
    widget->setFixedWidth(width);
    return widget;
}

const Case kCases[] = {
    {"label in a layout", [](QWidget* w) { (new QVBoxLayout(w))->addWidget(new QLabel(kCaption)); },
     false},
    {"narrow label", [](QWidget* w) { fixedWidth(new QLabel(kCaption, w), 40); }, true},
    {"label too low for its text",
     [](QWidget* w) { (new QLabel(kCaption, w))->setFixedSize(400, 4); }, true},
    {"wrapped label with room",
     [](QWidget* w) {
         auto* label = new QLabel(kCaption, w);
         label->setWordWrap(true);
         // At 120 wide the wrapped caption needs less than 200 pixels of height, so it fits; the
         // 60x20 label below does not.
         label->setGeometry(0, 0, 120, 200);
     },
     false},
    {"wrapped label too low",
     [](QWidget* w) {
         auto* label = new QLabel(kCaption, w);
         label->setWordWrap(true);
         label->setGeometry(0, 0, 60, 20);
     },
     true},
    {"narrow push button", [](QWidget* w) { fixedWidth(new QPushButton(kCaption, w), 60); }, true},
    {"push button in a layout",
     [](QWidget* w) { (new QVBoxLayout(w))->addWidget(new QPushButton(kCaption)); }, false},
    {"narrow check box", [](QWidget* w) { fixedWidth(new QCheckBox(kCaption, w), 60); }, true},
    {"narrow combo box",
     [](QWidget* w) {
         // The caption added as the only item becomes the current text that comboText measures.
         auto* combo = fixedWidth(new QComboBox(w), 60);
         combo->addItem(kCaption);
     },
     true},
    {"narrow group box", [](QWidget* w) { fixedWidth(new QGroupBox(kCaption, w), 60); }, true},
    {"button past its parent's edge",
     [](QWidget* w) {
         auto* button = new QPushButton(QStringLiteral("OK"), w);
         button->resize(button->sizeHint());
         // The window is resized to 500x300 before build runs, so the button starts 10 pixels from
         // the right edge and its size hint carries it past.
         button->move(w->width() - 10, 0);
     },
     true},
    {"label past a group box's edge",
     [](QWidget* w) {
         auto* box = new QGroupBox(QStringLiteral("Box"), w);
         box->setGeometry(0, 0, 200, 100);
         auto* label = new QLabel(QStringLiteral("Value"), box);
         label->resize(label->sizeHint());
         // At y 95 in a 100-high box only 5 pixels remain, less than the label's hinted height, so
         // outsideParent reports it against the box.
         label->move(0, 95);
     },
     true},
    {"label far down a scrolled widget",
     [](QWidget* w) {
         auto* scroll = new QScrollArea(w);
         scroll->setGeometry(0, 0, 200, 100);
         auto* content = new QWidget;
         content->resize(200, 1000);
         auto* label = new QLabel(QStringLiteral("Value"), content);
         label->resize(label->sizeHint());
         label->move(0, 900);
         // setWidget puts content under the viewport, so the label 900 pixels down in a 100-high
         // area is not reported.
         scroll->setWidget(content);
     },
     false},
    {"narrow label on a tab page behind another",
     [](QWidget* w) {
         auto* tabs = new QTabWidget(w);
         tabs->setGeometry(0, 0, 400, 200);
         tabs->addTab(new QWidget, QStringLiteral("First"));
         auto* second = new QWidget;
         fixedWidth(new QLabel(kCaption, second), 40);
         // The first page stays current; only bringToFront shows the second, and without it the
         // narrow label would be skipped as hidden.
         tabs->addTab(second, QStringLiteral("Second"));
     },
     true},
    {"hidden narrow label beside a shown one",
     [](QWidget* w) {
         (new QVBoxLayout(w))->addWidget(new QLabel(QStringLiteral("Shown")));
         // The hidden label is skipped; the shown one keeps report.checked above zero.
         fixedWidth(new QLabel(kCaption, w), 40)->hide();
     },
     false},
};

TEST(ClippingCheck, ReportsWhatIsCutOffAndNothingElse) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh window for each case, so one case's controls never reach another's report.
        QWidget window;
        window.resize(500, 300);
        c.build(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const ClippingReport report = findClippedControls(&window);
        // Guards against a pass that measured nothing and so reported nothing.
        EXPECT_GT(report.checked, 0);
        EXPECT_EQ(!report.offenders.isEmpty(), c.clipped)
            << report.offenders.join('\n').toStdString();
    }
}

}  // namespace
}  // namespace bms::test
