#include "controls/caption_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "controls/control_index.h"

namespace bms {
namespace {

void setCaption(QWidget* control, const QString& text, const char* name) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control); box && box->isReadOnly())
        box->setPlainText(text);
    else
        qFatal("caption table: control '%s' has no caption", name);
}

QString controlText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

void setItem(QWidget* control, int index, const QString& text, const char* name) {
    if (auto* tabs = qobject_cast<QTabWidget*>(control); tabs && index < tabs->count())
        tabs->setTabText(index, text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && index < combo->count())
        combo->setItemText(index, text);
    else
        qFatal("caption table: control '%s' has no item %d", name, index + 1);
}

}  // namespace

void addSharedCaption(CaptionTable& table, const char* chinese, const char* english,
                      std::initializer_list<const char*> controls, int target) {
    for (const char* control : controls) table.push_back({control, target, chinese, english});
}

void applyCaptions(const ControlIndex& controls, const CaptionTable& table, Language language) {
    for (const CaptionEntry& entry : table) {
        const bool chinese = language == Language::Chinese;
        const QString text = QString::fromUtf8(chinese ? entry.chinese : entry.english);
        if (entry.target == CaptionEntry::kTitle) {
            controls.window()->setWindowTitle(text);
            continue;
        }
        QWidget* control = controls.widget(QString::fromUtf8(entry.control));
        if (entry.target > 0)
            setItem(control, entry.target - 1, text, entry.control);
        else if (entry.target == CaptionEntry::kCaption)
            setCaption(control, text, entry.control);
        else if (entry.target == CaptionEntry::kToolTip)
            control->setToolTip(text);
        else if (controlText(control) == QString::fromUtf8(chinese ? entry.english : entry.chinese))
            setCaption(control, text, entry.control);  // a value label before its first value
    }
}

}  // namespace bms
