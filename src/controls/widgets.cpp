/*
 * Builds the named controls a window is made of, each through named(), which sets the object name
 * and returns the widget without a parent. Labels with no caption or "*" become value labels that
 * keep a fixed room, and an edit box can be widened to fit its widest value through the style's
 * own size calculation. The editor helpers treat a QLineEdit and a QComboBox alike, so a row can
 * read, show and watch its editor without knowing which kind it holds; each of them ignores any
 * other widget.
 */
#include "controls/widgets.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

#include "controls/colours.h"

#include <string_view>

namespace bms {

QLabel* makeLabel(const char* name, const char* caption) {
    // An empty caption or "*" goes to makeValueLabel with the default room, so the label keeps
    // room for a number such as "-12345.678" even while it shows nothing; any other caption makes
    // a fixed caption label.
    if (const std::string_view shown(caption); shown.empty() || shown == "*")
        return makeValueLabel(name, caption);
    auto* label = named<QLabel>(name, QString::fromUtf8(caption));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* makeValueLabel(const char* name, const char* caption, ValueRoom room) {
    return named<ValueLabel>(name, QString::fromUtf8(caption), room);
}

QPushButton* makeButton(const char* name, const char* caption) {
    return named<QPushButton>(name, QString::fromUtf8(caption));
}

QRadioButton* makeRadio(const char* name, const char* caption) {
    return named<QRadioButton>(name, QString::fromUtf8(caption));
}

QCheckBox* makeCheck(const char* name, const char* caption) {
    return named<QCheckBox>(name, QString::fromUtf8(caption));
}

QLineEdit* makeEdit(const char* name, const char* text) {
    return named<QLineEdit>(name, QString::fromUtf8(text));
}

void keepRoomForText(QLineEdit* edit, const QString& widest) {
    // The box draws its text inside its frame, its text margins and a margin of 2 pixels on
    // each side (QLineEdit's own).
    constexpr int kInnerMargin = 2;
    const QMargins margins = edit->textMargins();
    // The text alone: a widest value 60 pixels wide with zero text margins asks for 64 pixels,
    // before the style adds its frame around that.
    const QSize text(edit->fontMetrics().horizontalAdvance(widest) + 2 * kInnerMargin +
                         margins.left() + margins.right(),
                     edit->fontMetrics().height());
    QStyleOptionFrame option;
    option.initFrom(edit);
    // The frame width is set only when the box draws a frame, so sizeFromContents adds frame room
    // to a framed box and none to a frameless one.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QSize needed = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit);
    // Only ever raises the minimum, so a larger minimum set earlier, or by an earlier call for
    // another widest text, stays.
    edit->setMinimumWidth(std::max(edit->minimumWidth(), needed.width()));
}

QGroupBox* makeGroup(const char* name, const char* caption) {
    return named<QGroupBox>(name, QString::fromUtf8(caption));
}

QComboBox* makeCombo(const char* name, std::initializer_list<const char*> items) {
    auto* combo = named<QComboBox>(name);
    // Items keep the order given, so item indexes match the list; an empty list leaves a combo box
    // with no item.
    for (const char* item : items) combo->addItem(QString::fromUtf8(item));
    return combo;
}

QTabWidget* makeTabs(const char* name, std::initializer_list<const char*> pages) {
    auto* tabs = named<QTabWidget>(name);
    for (const char* caption : pages) {
        const int index = tabs->addTab(new QWidget, QString::fromUtf8(caption));
        // The hidden page is still added, so later indexes do not shift: pages {"A", "", "C"} keep
        // "C" at index 2.
        if (*caption == '\0') tabs->setTabVisible(index, false);
    }
    return tabs;
}

QFrame* makeLamp(const char* name) {
    auto* lamp = named<QFrame>(name);
    lamp->setFrameShape(QFrame::Box);
    lamp->setFixedSize(16, 16);
    // Starts black until setFill paints it in another colour.
    setFill(lamp, colour::Black);
    return lamp;
}

QWidget* page(QTabWidget* tabs, int index) {
    return tabs->widget(index);
}

void saveOnEnter(QWidget* editor, QAbstractButton* save) {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // Anything but an edit box, a combo box included, gets no connection.
    if (!edit || !save) return;
    // Going through click() means the save runs as if the button were pressed with the mouse, and
    // not at all while the button is disabled.
    QObject::connect(edit, &QLineEdit::returnPressed, save, &QAbstractButton::click);
}

QString editorText(const QWidget* editor) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor)) return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor)) return combo->currentText();
    return {};
}

void showInEditor(QWidget* editor, const QString& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(value);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int item = combo->findText(value, Qt::MatchExactly);
        // A value that no item reads exactly leaves the current item as it is, so the box keeps
        // showing its previous choice.
        if (item >= 0) combo->setCurrentIndex(item);
    }
}

void onEngineerChange(QWidget* editor, QObject* context, std::function<void()> changed) {
    // textEdited and activated come only from the engineer's typing or picking, not from setText
    // or setCurrentIndex, so showInEditor never sets off `changed`; a widget of any other kind
    // gets no connection.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        QObject::connect(edit, &QLineEdit::textEdited, context, std::move(changed));
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        QObject::connect(combo, &QComboBox::activated, context, std::move(changed));
}

}  // namespace bms
