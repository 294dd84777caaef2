// Applying a caption table: each target gets the column of the language, and a value label's
// starting caption is translated only while no value has replaced it.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "controls/caption_table.h"
#include "controls/control_index.h"
#include "controls/widgets.h"

namespace bms {
namespace {

// Builds one control for each kind of target the table can name, each starting with its Chinese
// caption, so the Chinese pass expects every caption to stay unchanged.
class CaptionTableTest : public ::testing::Test {
protected:
    CaptionTableTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(makeLabel("label", "标签"));
        layout->addWidget(makeButton("button", "按钮"));
        layout->addWidget(makeGroup("group", "分组"));
        auto* note = named<QPlainTextEdit>("note", QStringLiteral("说明"));
        note->setReadOnly(true);
        layout->addWidget(note);
        layout->addWidget(makeCombo("combo", {"一", "二"}));
        layout->addWidget(makeTabs("tabs", {"页1", "页2"}));
        layout->addWidget(makeLabel("value", "未读"));
        // The index is built only after every control has been added, so each named control
        // already exists under the window it is given.
        controls = std::make_unique<ControlIndex>(&window);
    }

    // Gives the single visible text of a label, button, group box or plain text edit; the combo
    // and the tabs have one text per item, so the tests read those item by item, and any other
    // kind gives an empty string.
    QString shown(const char* name) const {
        QWidget* control = controls->widget(QString::fromUtf8(name));
        if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
        if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
        if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
        if (auto* note = qobject_cast<QPlainTextEdit*>(control)) return note->toPlainText();
        return {};
    }

    QWidget window;
    std::unique_ptr<ControlIndex> controls;
    // Each entry names its target (nullptr for the window title), then what it sets: a kind, or an
    // item position counted from 1, so combo position 2 is item index 1 and tab position 1 is
    // index 0; the Chinese column comes before the English one.
    const CaptionTable table = {
        {nullptr, CaptionEntry::kTitle, "窗口", "Window"},
        {"label", CaptionEntry::kCaption, "标签", "Label"},
        {"button", CaptionEntry::kCaption, "按钮", "Button"},
        {"group", CaptionEntry::kCaption, "分组", "Group"},
        {"note", CaptionEntry::kCaption, "说明", "Note"},
        {"combo", 2, "二", "Two"},
        {"tabs", 1, "页1", "Page 1"},
        {"button", CaptionEntry::kToolTip, "提示", "Hint"},
        {"value", CaptionEntry::kUntilValue, "未读", "Not read"},
    };
};

TEST_F(CaptionTableTest, EachTargetTakesTheColumnOfTheLanguage) {
    struct Case {
        Language language;
        const char* title;
        // In the same order as the names array below.
        const char* captions[4];  // label, button, group, note
        const char* comboItems[2];
        const char* pages[2];
        const char* toolTip;
    };
    const Case cases[] = {
        {Language::English,
         "Window",
         {"Label", "Button", "Group", "Note"},
         {"一", "Two"},
         {"Page 1", "页2"},
         "Hint"},
        {Language::Chinese,
         "窗口",
         {"标签", "按钮", "分组", "说明"},
         {"一", "二"},
         {"页1", "页2"},
         "提示"},
    };
    // Both cases run on the same controls, English first, so the Chinese case also checks that a
    // switch back restores every caption; items with no entry ("一", "页2") keep their text in both
    // languages.
    for (const Case& c : cases) {
        applyCaptions(*controls, table, c.language);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
        const char* names[] = {"label", "button", "group", "note"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(names[i]), QString::fromUtf8(c.captions[i]));
        auto* combo = controls->get<QComboBox>("combo");
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(combo->itemText(i), QString::fromUtf8(c.comboItems[i]));
        auto* tabs = controls->get<QTabWidget>("tabs");
        for (int i = 0; i < 2; ++i) EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(c.pages[i]));
        EXPECT_EQ(controls->widget(QStringLiteral("button"))->toolTip(),
                  QString::fromUtf8(c.toolTip));
    }
}

// The starting caption is translated while the label shows either column's text, "未读" or "Not
// read"; once a value such as "12.5" replaces it, a switch leaves the value alone.
TEST_F(CaptionTableTest, AValueLabelKeepsItsValueThroughASwitch) {
    applyCaptions(*controls, table, Language::English);
    EXPECT_EQ(shown("value"), QStringLiteral("Not read"));
    applyCaptions(*controls, table, Language::Chinese);
    EXPECT_EQ(shown("value"), QStringLiteral("未读"));

    controls->get<QLabel>("value")->setText(QStringLiteral("12.5"));
    applyCaptions(*controls, table, Language::English);
    EXPECT_EQ(shown("value"), QStringLiteral("12.5"));
}

}  // namespace
}  // namespace bms
