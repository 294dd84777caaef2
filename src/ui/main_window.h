#pragma once

// The tool's main window: connection settings, language choice, the monitoring, records,
// parameter and about pages, and the buttons that open the secondary windows. It owns the
// state that lives as long as the program and wires the parts together.

#include <QWidget>

#include <memory>

#include "core/connection_state.h"
#include "core/frame_log.h"
#include "core/frame_router.h"

namespace bms {

class ControlIndex;
class Gateway;
class LanguageSwitcher;
class LinkManager;
class Session;
class SettingsStore;
struct StartOptions;
class WindowRegistry;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const StartOptions& options, QWidget* parent = nullptr);
    ~MainWindow() override;

    const ControlIndex& controls() const { return *controls_; }
    Gateway& gateway() { return *gateway_; }
    FrameRouter& router() { return router_; }
    FrameLog& frameLog() { return frameLog_; }
    WindowRegistry& windows() { return *windows_; }
    LanguageSwitcher& language() { return *language_; }
    ConnectionFlags& flags() { return flags_; }
    ErrorState& errors() { return errors_; }
    LinkManager& links() { return *links_; }
    Session& session() { return *session_; }
    SettingsStore& settings() { return *settings_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void connectWindowButtons();
    void startTimers();
    void loadSettings(const StartOptions& options);

    ConnectionFlags flags_;
    ErrorState errors_;
    FrameLog frameLog_;
    FrameRouter router_;
    std::unique_ptr<ControlIndex> controls_;
    WindowRegistry* windows_ = nullptr;
    Gateway* gateway_ = nullptr;
    LinkManager* links_ = nullptr;
    Session* session_ = nullptr;
    SettingsStore* settings_ = nullptr;
    std::unique_ptr<LanguageSwitcher> language_;
};

}  // namespace bms
