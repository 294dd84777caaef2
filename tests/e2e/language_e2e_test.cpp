// Every window in English against the simulated BMC and devices: once every read button of a
// window has been pressed and the answers are in, no caption shows a Chinese character, save
// the reviewed exceptions of the check (the values a device sends among them). This catches
// the texts the tool writes at run time, which no window shows before an answer.

#include <QLabel>
#include <QPushButton>

#include <optional>
#include <string>

#include "e2e/module_e2e.h"
#include "support/caption_check.h"

namespace bms::test {
namespace {

class LanguageEndToEndTest : public ModuleEndToEndTest,
                             public ::testing::WithParamInterface<CheckedWindow> {
protected:
    // Presses every enabled read button ("读..." in the form) once.
    static void pressReadButtons(QWidget* shown) {
        for (QPushButton* button : shown->findChildren<QPushButton*>())
            if (button->objectName().startsWith(u'读') && button->isEnabled()) button->click();
    }

    bool waiting(QWidget* shown) const {
        for (const QLabel* label : shown->findChildren<QLabel*>())
            if (label->text() == WaitText) return true;
        return false;
    }
};

TEST_P(LanguageEndToEndTest, AnswersShowNoChineseInEnglish) {
    sim::SimOptions options;
    options.modules.powerDevices = true;
    connectToSimulator(options);
    control<QRadioButton>("英文单选框")->click();
    const std::optional<WindowId> id = GetParam().id;
    QWidget* shown = id ? window.windows().open(*id) : &window;

    pressReadButtons(shown);
    // Rows whose device does not answer stay at "Wait"; the others are in by then.
    waitFor([&] { return !waiting(shown); }, 5000);

    const ChineseCaptions found = findChineseCaptions(shown, GetParam().name());
    EXPECT_TRUE(found.offenders.isEmpty())
        << found.offenders.size() << " Chinese captions in English:\n"
        << found.offenders.join('\n').toStdString();
    // The simulated devices send Chinese wherever a device may: an exception that no longer
    // matches would hide the next real fault.
    for (const CaptionException* exception : captionExceptions(GetParam().name(), true))
        EXPECT_TRUE(found.excused.contains(exception))
            << exception->control << " is excepted but shows no Chinese";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LanguageEndToEndTest,
                         ::testing::ValuesIn(everyCheckedWindow()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
}  // namespace bms::test
