#include "controls/caption_table.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "controls/control_index.h"

namespace bms {

void addSharedCaption(CaptionTable& table, const char* chinese, const char* english,
                      std::initializer_list<const char*> controls) {
    for (const char* control : controls)
        table.push_back({control, CaptionEntry::kCaption, chinese, english});
}

void applyCaptions(const ControlIndex& controls, const CaptionTable& table, Language language) {
    for (const CaptionEntry& entry : table) {
        const QString text =
            QString::fromUtf8(language == Language::Chinese ? entry.chinese : entry.english);
        if (entry.target == CaptionEntry::kTitle) {
            controls.window()->setWindowTitle(text);
            continue;
        }
        const QString name = QString::fromUtf8(entry.control);
        if (entry.target > 0) {
            controls.get<QTabWidget>(name)->setTabText(entry.target - 1, text);
            continue;
        }
        QWidget* control = controls.widget(name);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(text);
        else
            qFatal("caption table: control '%s' has no caption", entry.control);
    }
}

}  // namespace bms
