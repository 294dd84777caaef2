// Every window of the catalog and the main window with all its pages, in both languages. In
// English no caption shows a Chinese character, save the reviewed exceptions of the check; in
// Chinese no caption is left in the English of its window's caption table. The captions are
// read from the widgets, not from the tables, so a control that no table names is found.

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <set>
#include <string>

#include "controls/window_registry.h"
#include "monitor/confirmation_code.h"
#include "support/caption_check.h"
#include "support/main_window_fixture.h"
#include "ui/main_captions.h"

namespace bms {
namespace {

class WindowLanguageTest : public test::MainWindowTest,
                           public ::testing::WithParamInterface<test::CheckedWindow> {
protected:
    // The window under test, after a switch to the language of `radio`.
    QWidget* switchTo(const char* radio) {
        control<QRadioButton>(radio)->click();
        const std::optional<WindowId> id = GetParam().id;
        return id ? window.windows().open(*id) : &window;
    }

    const CaptionTable* table() const {
        return GetParam().id ? secondaryWindowCaptions(*GetParam().id) : &mainWindowCaptions();
    }
};

TEST_P(WindowLanguageTest, EnglishShowsNoChineseCharacter) {
    // Open in Chinese first: the switch itself must rewrite every caption.
    switchTo("简体中文单选框");
    const test::ChineseCaptions found =
        test::findChineseCaptions(switchTo("英文单选框"), GetParam().name());
    EXPECT_TRUE(found.offenders.isEmpty())
        << found.offenders.size() << " Chinese captions in English:\n"
        << found.offenders.join('\n').toStdString();
    // An exception that no longer matches anything would hide the next real fault.
    for (const test::CaptionException* exception :
         test::captionExceptions(GetParam().name(), false))
        EXPECT_TRUE(found.excused.contains(exception))
            << exception->control << " is excepted but shows no Chinese";
}

TEST_P(WindowLanguageTest, ChineseLeavesNoEnglishWhereATableHasChinese) {
    switchTo("英文单选框");
    QWidget* shown = switchTo("简体中文单选框");
    const CaptionTable* captions = table();
    ASSERT_NE(captions, nullptr);
    std::set<QString> chinese;
    std::set<QString> english;
    for (const CaptionEntry& entry : *captions) {
        chinese.insert(QString::fromUtf8(entry.chinese));
        english.insert(QString::fromUtf8(entry.english));
    }
    QStringList offenders;
    for (const test::ShownCaption& caption : test::shownCaptions(shown))
        if (english.contains(caption.text) && !chinese.contains(caption.text))
            offenders.append(caption.control + QStringLiteral(": ") + caption.text);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.size() << " English captions in Chinese:\n"
                                     << offenders.join('\n').toStdString();
}

// A hint that names another code than the clear accepts sends the engineer to a refusal; each
// language's caption must name the code the check uses, after every switch.
class LanguageSwitchTest : public test::MainWindowTest {};

TEST_F(LanguageSwitchTest, EveryConfirmationHintNamesTheCodeTheClearAccepts) {
    const char* mainHints[] = {"重新尝试启动确认码提示标签", "输入123确认提示标签1",
                               "输入123确认提示标签6"};
    const char* meterHints[] = {"标签15", "标签16", "标签17", "标签18"};
    for (const char* radio : {"英文单选框", "简体中文单选框"}) {
        SCOPED_TRACE(radio);
        control<QRadioButton>(radio)->click();
        for (const char* hint : mainHints)
            EXPECT_TRUE(text(hint).contains(ConfirmationCode))
                << hint << ": " << text(hint).toStdString();
        const QWidget* meter = window.windows().open(WindowId::DcMeter);
        for (const char* hint : meterHints) {
            const auto* label = meter->findChild<QLabel*>(QString::fromUtf8(hint));
            ASSERT_NE(label, nullptr) << hint;
            EXPECT_TRUE(label->text().contains(ConfirmationCode))
                << hint << ": " << label->text().toStdString();
        }
    }
}

// The main window's context menu is no caption of a form, and follows the language all the same.
TEST_F(LanguageSwitchTest, TheContextMenuFollowsTheLanguage) {
    const auto texts = [this] {
        QStringList shown;
        for (const QAction* action : window.actions()) shown.append(action->text());
        return shown;
    };
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("导出快照…"), QStringLiteral("趋势图…")}));
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(texts(),
              (QStringList{QStringLiteral("Export snapshot…"), QStringLiteral("Trends…")}));
}

// Qt's own texts (standard buttons, file dialogs) come from the translations shipped with Qt: on
// Windows the installer carries them beside the tool, and without them they stay English.
TEST_F(LanguageSwitchTest, QtsStandardButtonsFollowTheLanguage) {
    const auto cancel = [] {
        const QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(cancel(), QStringLiteral("取消"));
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowLanguageTest,
                         ::testing::ValuesIn(test::everyCheckedWindow()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
}  // namespace bms
