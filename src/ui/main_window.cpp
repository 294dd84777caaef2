/*
 * Builds the main window, creates the services that live as long as the program, and wires them
 * together in the constructor. The order of construction matters: the layout comes first so the
 * control index has named controls to work with. Gateway, LinkManager and RequestTracker are
 * created next and then linked to each other with setters, because each needs the one before it.
 * The pages, secondary windows and language switcher follow, and settings are loaded last. Each
 * button in kWindowButtons opens its secondary window through the WindowRegistry, and closing or
 * destroying this window closes every secondary window first.
 */
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accessories/accessory_windows.h"
#include "accessories/factory_windows.h"
#include "backup/backup_window.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/wheel_guard.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/change_journal.h"
#include "core/change_journal_window.h"
#include "core/credential_store.h"
#include "core/frame_monitor_window.h"
#include "core/gateway.h"
#include "core/link_manager.h"
#include "core/link_status.h"
#include "core/product.h"
#include "core/request_tracker.h"
#include "core/session.h"
#include "core/settings_controls.h"
#include "core/settings_store.h"
#include "core/start_options.h"
#include "modules/module_windows.h"
#include "monitor/cell_page.h"
#include "monitor/fault_lamps.h"
#include "monitor/monitor_pages.h"
#include "monitor/pack_summary.h"
#include "monitor/records.h"
#include "params/parameter_page.h"
#include "params/parameter_pages.h"
#include "params/plausibility.h"
#include "trends/trend_windows.h"
#include "ui/language_switcher.h"
#include "ui/link_status_line.h"
#include "ui/main_captions.h"
#include "ui/main_window_pages.h"
#include "ui/report_runner.h"
#include "ui/snapshot_action.h"
#include "ui/trends_action.h"

namespace bms {
namespace {

// The buttons that open a secondary window, wherever they sit.
struct WindowButton {
    // Object name of the button, as UTF-8; connectWindowButtons converts it with QString::fromUtf8
    // before looking it up.
    const char* button;
    // The secondary window that a click on this button opens through windows_->open.
    WindowId window;
};

// connectWindowButtons looks up each of these buttons, so every name must belong to a control
// already built in the layout.
constexpr WindowButton kWindowButtons[] = {
    {"Debug按钮", WindowId::FrameMonitor},
    {"打开定位信息窗口按钮", WindowId::Location},
    {"打开开关量控制窗口按钮", WindowId::SwitchControl},
    {"打开环境温湿度窗口按钮", WindowId::Environment},
    {"打开24L01无线通信设置窗口按钮", WindowId::Nrf24},
    {"打开充电模块设置窗口按钮", WindowId::ChargerModule},
    {"打开电能表信息窗口按钮", WindowId::AcMeter},
    {"打开PCS设置窗口按钮", WindowId::Pcs},
    {"打开MPPT设置窗口按钮", WindowId::Mppt},
    {"打开EMS设置窗口按钮", WindowId::Ems},
    {"储能单元并机设置按钮", WindowId::ParallelUnit},
    {"打开直流电能表信息窗口按钮", WindowId::DcMeter},
    {"打开数据记录器设置窗口按钮", WindowId::DataLogger},
    {"打开数据记录器设置窗口按钮1", WindowId::Wifi},
    {"打开制冷和加热控制模块设定窗口按钮", WindowId::ThermalModule},
    {"漏电检测模块详情按钮", WindowId::Insulation},
    {"打开出厂标定功能按钮", WindowId::FactoryCalibration},
    {"BIC校准按钮", WindowId::BicCalibration},
    {"trendsButton", WindowId::Trends},
    {"cellChartButton", WindowId::CellChart},
    {"parameterBackupButton", WindowId::ParameterBackup},
    {"changeJournalButton", WindowId::ChangeJournal},
};

}  // namespace

// The members are created in dependency order, so moving a line can hand a later part a null
// pointer. For example, loadSettings needs language_, and installFactoryWindows needs settings_.
MainWindow::MainWindow(const StartOptions& options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(product::formTitle());
    // Before any window is built, so that every box of every window is polished under it.
    guardWheelOfValueBoxes(this);
    buildLayout();
    // This runs after buildLayout, and every line below that dereferences controls_ depends on it.
    controls_ = std::make_unique<ControlIndex>(this);

    windows_ = new WindowRegistry(this);
    // The router asks the registry whether a window exists, so it can tell which windows a frame
    // may go to.
    router_.setWindowTest([this](WindowId id) { return windows_->exists(id); });
    // Gateway and LinkManager each need the other, so the gateway is built first and receives its
    // link writer afterwards.
    gateway_ = new Gateway(*controls_, flags_, errors_, frameLog_, router_, this);
    links_ = new LinkManager(*gateway_, frameLog_, this);
    gateway_->setLinkWriter(links_);
    session_ = new Session(*this, *links_);
    requests_ = new RequestTracker(*controls_, this);
    // The tracker is attached after construction, because it is built from the control index that
    // the gateway was built from.
    gateway_->setRequestTracker(requests_);
    followRequestSettings(*controls_, *requests_);
    // The caption lookup compares window names against objectName(), which is set to "MainWindow"
    // above. The journal must therefore be installed after setObjectName.
    journal_ = &installChangeJournal(*this, changeJournalFolder(options),
                                     captionTablesLookup(objectName()));
    // LinkStatus reads the session, the gateway and the links, so it can only be created once all
    // three exist.
    linkStatus_ = new LinkStatus(*session_, *gateway_, *links_, this);
    watchLiveValues();
    installPackSummary(*this);
    CellPage& cells = installCellPage(*this);
    ParameterPages& parameters = installParameterPages(*this);
    // When the parameter pages read the installed BIC count, the cell page receives it.
    connect(&parameters, &ParameterPages::installedBicCountRead, &cells,
            &CellPage::setInstalledBicCount);
    installParameterBackup(*this, parameters.engine());
    // On every connect press, the summary display is reset and the pack reading is cleared, so
    // values from the previous link are not shown as current.
    connect(session_, &Session::connectPressed, this, [this] {
        resetSummaryDisplay(*controls_);
        telemetry_.clearPack();
    });
    connect(session_, &Session::refreshPages, this,
            [this] { refreshRunningLamp(*controls_, router_); });
    installFaultLamps(*this);
    installRecords(*this);
    installFrameMonitor(*this);
    installModuleWindows(*this);
    installAccessoryWindows(*this);
    installTrendWindows(*this);
    // This must exist before loadSettings, which hands language_->applier() to the SettingsStore.
    language_ = std::make_unique<LanguageSwitcher>(*controls_, *windows_, frameLog_);
    connectWindowButtons();
    // Both journal_ and linkStatus_ are set above. No pointer to the status line is kept.
    new LinkStatusLine(*this, *linkStatus_, journal_->file());
    installSnapshotAction(*this);
    installTrendsAction(*this);
    installReportRunner(*this, parameters);

    // Default size and place: 1024 x 560 at the top-left of the available screen area.
    resize(1024, 560);
    // primaryScreen() may be null when there is no screen, so the window is only moved when a
    // screen exists.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    startTimers();
    // Settings are loaded after the timers are started and the language switcher exists, so the
    // stored values are applied to controls that are already fully built.
    loadSettings(options);
    // This comes after loadSettings because it reads settings_->factoryMode(), which is only known
    // once the settings are loaded.
    installFactoryWindows(*this, settings_->factoryMode(), parameters.plausibility());
}

// The settings are read once, at creation, and written after every successful connect. The
// demo's simulated BMC is no setting of the engineer's: there the file keeps the engineer's
// link, and since the demo connects before the engineer has chosen anything, the choices made
// during the run are written when it ends as well.
void MainWindow::loadSettings(const StartOptions& options) {
    // Parented to this window, so Qt deletes it with the window. It stores the remote password
    // under the key "remote-password".
    auto* credentials =
        new CredentialStore(options.credentialService, QStringLiteral("remote-password"), this);
    settings_ =
        new SettingsStore(*controls_, language_->applier(), frameLog_, *credentials,
                          {settingsFolder(options), QCoreApplication::applicationDirPath()}, this);
    settings_->load();
    // Outside demo mode, the full settings are saved on every Session::opened, that is, on every
    // successful connect.
    if (!options.demo) {
        connect(session_, &Session::opened, settings_, &SettingsStore::save);
        return;
    }
    // In demo mode only the choices are saved, both on each open and when the application is about
    // to quit.
    connect(session_, &Session::opened, settings_, &SettingsStore::saveChoices);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, settings_,
            &SettingsStore::saveChoices);
}

// The summary and the fault bits come with the status poll, which cell reading holds back;
// everything else comes at the pace of the communication timer, whatever it asks.
void MainWindow::watchLiveValues() {
    // One rules object is shared through a shared_ptr by the main window's LiveValues and by the
    // LiveValues of every secondary window.
    liveValueRules_ = std::make_shared<LiveValueRules>(LiveValueRules{
        .nowMs = [] { return QDeadlineTimer::current().deadline(); },
        .pollPeriodMs = [this](LivePoll poll) -> std::optional<int> {
            // While cell reading holds the status poll back, the status poll has no period at all.
            if (poll == LivePoll::Status && session_->statusPollHeldBack()) return std::nullopt;
            // Every other poll reports whatever period the communication timer has at the moment
            // of the call.
            return session_->communicationTimer().period();
        },
        .language = [this] { return displayLanguage(*controls_); },
    });
    liveValues_ = new LiveValues(*this, liveValueRules_);
    // The lambda calls rules->nowMs on each call, so a clock that a test puts into the rules also
    // drives the telemetry.
    telemetry_.setClock([rules = liveValueRules_] { return rules->nowMs(); });
    // Each secondary window gets its own LiveValues when it is created, built on the same rules.
    connect(windows_, &WindowRegistry::windowCreated, this,
            [this](WindowId id) { new LiveValues(*windows_->find(id), liveValueRules_); });
}

// Periods are in milliseconds: a 100 ms status refresh, a 500 ms warning blink, the communication
// timer at 0, and a 1 s seconds tick.
void MainWindow::startTimers() {
    session_->statusRefreshTimer().setPeriod(100);
    session_->warningBlinkTimer().setPeriod(500);
    session_->communicationTimer().setPeriod(0);
    session_->secondsTimer().setPeriod(1000);
}

// The secondary windows go first: they may still reach the state this window owns.
MainWindow::~MainWindow() {
    // Also runs after closeEvent has already closed them, so closeAll is called twice on a normal
    // close.
    windows_->closeAll();
}

// Tabs are added in this order, and the caption tables use that order for their page numbers:
// "总选择夹" 1 is 运行监视, and 5 is the page added here as "Other".
void MainWindow::buildLayout() {
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(buildLanguageGroup());
    // The connection group takes the left column's spare height, while the language group keeps
    // its natural size.
    leftColumn->addWidget(buildConnectionGroup(), 1);

    auto* tabs = makeTabs("总选择夹", {});
    tabs->addTab(buildMonitorPage(), QStringLiteral("运行监视"));
    tabs->addTab(buildRecordsPage(), QStringLiteral("数据查询"));
    tabs->addTab(buildParameterPage(), QStringLiteral("参数标定"));
    tabs->addTab(buildAboutPage(), QStringLiteral("关于本软件"));
    tabs->addTab(buildOtherPage(), QStringLiteral("Other"));

    auto* columns = new QHBoxLayout;
    columns->setSpacing(3);
    columns->addLayout(leftColumn);
    // The tab widget takes all the width that the left column does not use.
    columns->addWidget(tabs, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addLayout(columns, 1);
    // The plausibility panel and the status line run across the full width, below both columns.
    layout->addWidget(buildPlausibilityPanel());
    layout->addWidget(buildStatusLine());
}

void MainWindow::connectWindowButtons() {
    // The WindowId is copied out of each entry so that the lambda captures a plain value.
    for (const WindowButton& entry : kWindowButtons) {
        auto* button = controls_->get<QAbstractButton>(QString::fromUtf8(entry.button));
        const WindowId window = entry.window;
        connect(button, &QAbstractButton::clicked, this,
                [this, window] { windows_->open(window); });
    }
}

// Secondary windows are closed before the base class handles the event, while the state they may
// reach still exists.
void MainWindow::closeEvent(QCloseEvent* event) {
    windows_->closeAll();
    QWidget::closeEvent(event);
}

}  // namespace bms
