// Every window at a high-density scale (twice the normal one; on Windows also 150 %), in both
// languages: no control's text is cut off and
// no control sticks out of what its parent shows. The windows come from the catalog, so a
// window gets checked as soon as it exists.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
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

// The widest value a settings box of the radio window takes, a nine-digit user number, shows
// whole: no digit scrolls out of sight at the box's left edge.
class TypedValueRoomTest : public test::MainWindowTest {};

TEST_F(TypedValueRoomTest, ANineDigitUserNumberShowsWhole) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        control<QRadioButton>(language.radio)->click();
        QWidget* radio = window.windows().open(WindowId::Nrf24);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(radio));
        for (const char* name : {"用户号输入编辑框", "从机_用户号输入编辑框"}) {
            auto* edit = radio->findChild<QLineEdit*>(QString::fromUtf8(name));
            ASSERT_NE(edit, nullptr) << name;
            edit->setText(QStringLiteral("999999999"));
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth =
                edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect contents =
                edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            const int room = contents.width() - edit->textMargins().left() -
                             edit->textMargins().right() - 2 * 2;  // QLineEdit's own margins
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room)
                << name << " is " << edit->width() << " wide";
        }
    }
}

// A row that shows a word keeps room for it in either language, and its list shows each of its
// entries whole: on page "GB/T直流充电" the current source read in English, for one.
TEST_F(TypedValueRoomTest, WordsReadShowWholeInEitherLanguage) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Row {
        const char* label;
        const char* combo;
        int item;
        const char* chinese;
        const char* english;
    };
    const Row rows[] = {
        {"测量电流值来源显示标签", "测量电流值来源选择组合框", 1, "独立的电流检测",
         "Own current sensor"},
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        control<QRadioButton>(language.radio)->click();
        const bool english = std::string_view(language.name) == "English";
        for (const Row& row : rows) {
            control<QLabel>(row.label)->setText(
                QString::fromUtf8(english ? row.english : row.chinese));
            control<QComboBox>(row.combo)->setCurrentIndex(row.item);
        }
        const QStringList offenders = test::findClippedControls(&window).offenders;
        for (const Row& row : rows)
            for (const char* name : {row.label, row.combo}) {
                const QStringList clipped =
                    offenders.filter(QRegularExpression(u'^' + QString::fromUtf8(name) + u' '));
                EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
            }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowLayoutTest, ::testing::ValuesIn(everyLayout()),
                         [](const auto& info) { return layoutName(info.param); });

}  // namespace
}  // namespace bms
