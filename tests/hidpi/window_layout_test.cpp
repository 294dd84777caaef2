// Every window at a high-density scale (twice the normal one; on Windows also 150 %), in both
// languages: no control's text is cut off and
// no control sticks out of what its parent shows. The windows come from the catalog, so a
// window gets checked as soon as it exists.

#include <QRadioButton>
#include <QTest>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "hidpi/clipping.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

struct Language {
    const char* radio;  // the main window's radio button that picks it
    const char* name;
};
constexpr Language kLanguages[] = {{"英文单选框", "English"}, {"简体中文单选框", "Chinese"}};

// A window of the catalog, or the main window (no id), in one language.
struct Layout {
    std::optional<WindowId> window;
    Language language;
};

std::string layoutName(const Layout& layout) {
    const char* window = layout.window ? windowInfo(*layout.window).name : "MainWindow";
    return std::string(window) + "_" + layout.language.name;
}

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layoutName(layout);
}

std::vector<Layout> everyLayout() {
    std::vector<Layout> layouts;
    for (const Language& language : kLanguages) {
        layouts.push_back({std::nullopt, language});
        for (const WindowInfo& info : windowCatalog()) layouts.push_back({info.id, language});
    }
    return layouts;
}

class WindowLayoutTest : public test::MainWindowTest,
                         public ::testing::WithParamInterface<Layout> {};

TEST_P(WindowLayoutTest, NoControlIsClipped) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_GT(scale, 1.0) << "run with QT_SCALE_FACTOR=2 or 1.5, as ctest does";
    ASSERT_EQ(window.devicePixelRatio(), scale);
    control<QRadioButton>(GetParam().language.radio)->click();

    QWidget* checked = &window;
    if (GetParam().window) {
        checked = window.windows().open(*GetParam().window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(checked));
    }
    const test::ClippingReport report = test::findClippedControls(checked);
    EXPECT_TRUE(report.offenders.isEmpty())
        << report.offenders.size() << " of " << report.checked << " controls clipped:\n"
        << report.offenders.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowLayoutTest, ::testing::ValuesIn(everyLayout()),
                         [](const auto& info) { return layoutName(info.param); });

}  // namespace
}  // namespace bms
