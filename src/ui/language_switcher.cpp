#include "ui/language_switcher.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "controls/control_index.h"
#include "controls/window_registry.h"
#include "core/frame_log.h"
#include "core/product.h"
#include "ui/main_captions.h"

namespace bms {
namespace {

// The secondary windows with caption tables, in the order a switch visits them.
constexpr WindowId kTranslatedWindows[] = {
    WindowId::Environment,  WindowId::SwitchControl, WindowId::Location,
    WindowId::FrameMonitor, WindowId::ThermalModule, WindowId::Nrf24,
    WindowId::Trends,       WindowId::CellChart,     WindowId::ParameterBackup,
};

}  // namespace

LanguageSwitcher::LanguageSwitcher(const ControlIndex& main, WindowRegistry& windows, FrameLog& log)
    : main_(main), windows_(windows), log_(log) {
    QObject::connect(main.get<QRadioButton>(QStringLiteral("英文单选框")),
                     &QAbstractButton::clicked, [this] { apply(Language::English); });
    QObject::connect(main.get<QRadioButton>(QStringLiteral("简体中文单选框")),
                     &QAbstractButton::clicked, [this] { apply(Language::Chinese); });
    QObject::connect(&windows, &WindowRegistry::windowCreated,
                     [this](WindowId id) { applyToWindow(id, displayLanguage(main_)); });
}

void LanguageSwitcher::apply(Language language) {
    const bool english = language == Language::English;
    if (english) log_.logReceived(QStringLiteral("English translation is for reference only"));
    main_.window()->setWindowTitle(english ? product::englishTitle() : product::chineseTitle());
    applyCaptions(main_, mainWindowCaptions(), language);

    // The connect button's caption is its state: translate it without changing it.
    auto* button = main_.get<QAbstractButton>(QStringLiteral("通信按钮"));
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

    for (WindowId id : kTranslatedWindows)
        if (windows_.exists(id)) applyToWindow(id, language);
}

void LanguageSwitcher::applyToWindow(WindowId id, Language language) {
    const CaptionTable* table = secondaryWindowCaptions(id);
    const ControlIndex* controls = windows_.controls(id);
    if (table && controls) applyCaptions(*controls, *table, language);
}

}  // namespace bms
