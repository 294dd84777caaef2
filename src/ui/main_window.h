#pragma once

// The tool's main window: connection settings, language choice, the monitoring, records,
// parameter and about pages, and the buttons that open the secondary windows. It owns the
// state that lives as long as the program and wires the parts together.

#include <QWidget>

#include <memory>

#include "controls/live_values.h"
#include "core/connection_state.h"
#include "core/frame_log.h"
#include "core/frame_router.h"
#include "core/live_telemetry.h"
#include "core/main_context.h"

namespace bms {

class ChangeJournal;
class ControlIndex;
class Gateway;
class LanguageSwitcher;
class LinkManager;
class LinkStatus;
class RequestTracker;
class Session;
class SettingsStore;
struct StartOptions;
class WindowRegistry;

class MainWindow : public QWidget, public MainContext {
    Q_OBJECT
public:
    explicit MainWindow(const StartOptions& options, QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget& widget() override { return *this; }
    const ControlIndex& controls() const override { return *controls_; }
    Gateway& gateway() override { return *gateway_; }
    FrameRouter& router() override { return router_; }
    FrameLog& frameLog() override { return frameLog_; }
    WindowRegistry& windows() override { return *windows_; }
    ConnectionFlags& flags() override { return flags_; }
    ErrorState& errors() override { return errors_; }
    LinkManager& links() override { return *links_; }
    Session& session() override { return *session_; }
    LiveTelemetry& telemetry() override { return telemetry_; }
    LiveValues& liveValues() override { return *liveValues_; }
    // Shared by the live values of every window; tests set their own clock.
    LiveValueRules& liveValueRules() { return *liveValueRules_; }
    RequestTracker& requests() override { return *requests_; }
    LanguageSwitcher& language() { return *language_; }
    SettingsStore& settings() { return *settings_; }
    const LinkStatus& linkStatus() const { return *linkStatus_; }
    ChangeJournal& journal() { return *journal_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void connectWindowButtons();
    void startTimers();
    void loadSettings(const StartOptions& options);
    void watchLiveValues();

    ConnectionFlags flags_;
    ErrorState errors_;
    FrameLog frameLog_;
    FrameRouter router_;
    LiveTelemetry telemetry_;
    std::unique_ptr<ControlIndex> controls_;
    std::shared_ptr<LiveValueRules> liveValueRules_;
    LiveValues* liveValues_ = nullptr;
    WindowRegistry* windows_ = nullptr;
    Gateway* gateway_ = nullptr;
    LinkManager* links_ = nullptr;
    Session* session_ = nullptr;
    RequestTracker* requests_ = nullptr;
    ChangeJournal* journal_ = nullptr;
    LinkStatus* linkStatus_ = nullptr;
    SettingsStore* settings_ = nullptr;
    std::unique_ptr<LanguageSwitcher> language_;
};

}  // namespace bms
