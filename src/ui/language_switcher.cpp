/*
 * Switches the displayed language of the main window and of every open secondary window, and
 * brings each window created later into the current language. apply runs on a click of either
 * language radio button. It reloads Qt's own translation, then sets the main window's title,
 * caption table, hints, read-all texts, context-menu actions and connect button, and finally the
 * secondary windows in a fixed order. applyToWindow does the per-window part for both paths.
 */
#include "ui/language_switcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRadioButton>

#include <algorithm>

#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/run_time_texts.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "core/frame_log.h"
#include "core/product.h"
#include "core/read_all_bar.h"
#include "trends/cell_chart_plot.h"
#include "ui/main_captions.h"

namespace bms {
namespace {

// The windows a switch visits first, in this order; every other open window follows in catalog
// order.
constexpr WindowId kFirstTranslated[] = {
    WindowId::Environment,  WindowId::SwitchControl, WindowId::Location,
    WindowId::FrameMonitor, WindowId::ThermalModule, WindowId::Nrf24,
};

}  // namespace

LanguageSwitcher::LanguageSwitcher(const ControlIndex& main, WindowRegistry& windows, FrameLog& log)
    : main_(main), windows_(windows), log_(log) {
    // clicked fires on a user click and not when code checks the button, so setting the radio
    // buttons from code does not start a switch.
    QObject::connect(main.get<QRadioButton>(QStringLiteral("英文单选框")),
                     &QAbstractButton::clicked, [this] { apply(Language::English); });
    QObject::connect(main.get<QRadioButton>(QStringLiteral("简体中文单选框")),
                     &QAbstractButton::clicked, [this] { apply(Language::Chinese); });
    // A new window takes the language the main window currently shows, which is read from its
    // controls rather than stored here.
    QObject::connect(&windows, &WindowRegistry::windowCreated,
                     [this](WindowId id) { applyToWindow(id, displayLanguage(main_)); });
}

void LanguageSwitcher::apply(Language language) {
    const bool english = language == Language::English;
    applyToolkitLanguage(language);
    if (english) log_.logReceived(QStringLiteral("English translation is for reference only"));
    main_.window()->setWindowTitle(english ? product::englishTitle() : product::chineseTitle());
    applyCaptions(main_, mainWindowCaptions(), language);
    applyInputHints(main_.window(), language);
    applyReadAllTexts(main_.window(), language);
    // The context menu's actions.
    for (QAction* action : main_.window()->actions())
        action->setText(translated(action->text(), language));

    // The connect button's caption is its state: translate it without changing it.
    auto* button = main_.get<QAbstractButton>(QStringLiteral("通信按钮"));
    // Changes the caption only when it is exactly the given text, so the button keeps its state. A
    // button showing 停止 becomes Stop, and the other two checks match nothing.
    const auto translate = [button](const char* from, const char* to) {
        if (button->text() == QString::fromUtf8(from)) button->setText(QString::fromUtf8(to));
    };
    if (english) {
        translate("开始", "Start");
        translate("停止", "Stop");
        translate("取消", "Cancel");
    } else {
        translate("Start", "开始");
        translate("Stop", "停止");
        translate("Cancel", "取消");
    }

    for (WindowId id : kFirstTranslated)
        if (windows_.exists(id)) applyToWindow(id, language);
    // Skips the windows already handled above, so no window is translated twice.
    for (const WindowInfo& info : windowCatalog())
        if (std::ranges::find(kFirstTranslated, info.id) == std::end(kFirstTranslated) &&
            windows_.exists(info.id))
            applyToWindow(info.id, language);
}

// Qt's own texts (standard buttons, file dialogs, edit boxes' context menus) come from the
// translations Qt ships; without them they stay English.
void LanguageSwitcher::applyToolkitLanguage(Language language) {
    // Removed first, so a switch to English leaves no translator installed. For Chinese, the file
    // is loaded again before it is installed, and if neither file loads nothing is installed.
    QCoreApplication::removeTranslator(&toolkit_);
    if (language != Language::Chinese) return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (toolkit_.load(QStringLiteral("qt_zh_CN"), folder) ||
        toolkit_.load(QStringLiteral("qtbase_zh_CN"), folder))
        QCoreApplication::installTranslator(&toolkit_);
}

// The caption table is optional: a window without one still gets its hints, read-all texts and
// chart language. A window with no registered controls is left alone.
void LanguageSwitcher::applyToWindow(WindowId id, Language language) {
    const CaptionTable* table = secondaryWindowCaptions(id);
    const ControlIndex* controls = windows_.controls(id);
    if (table && controls) applyCaptions(*controls, *table, language);
    if (controls) {
        applyInputHints(controls->window(), language);
        applyReadAllTexts(controls->window(), language);
        applyCellChartLanguage(controls->window(), language);
    }
}

}  // namespace bms
