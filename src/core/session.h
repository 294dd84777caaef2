#pragma once

// The connection life cycle of the main window: the connect button, the BMC-number check,
// the communication timer that polls the BMC, the status refresh that turns flags into lamps
// and counters, the error indication, the password change, and the closing of a session whose
// link was lost, with automatic reconnection when the engineer has chosen it.

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

#include "controls/period_timer.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace bms {

class LinkManager;
class MainContext;

class Session : public QObject {
    Q_OBJECT
public:
    Session(MainContext& main, LinkManager& links);

    // The BIC whose cell data the communication timer asks for, while cell reading is on.
    void setCellRequest(std::function<std::optional<int>()> request) {
        cellRequest_ = std::move(request);
    }

    void pressConnect();
    void communicationTick();
    void statusRefreshTick();
    void changePassword();

    PeriodTimer& communicationTimer() { return communicationTimer_; }
    PeriodTimer& statusRefreshTimer() { return statusRefreshTimer_; }
    PeriodTimer& warningBlinkTimer() { return warningBlinkTimer_; }
    PeriodTimer& secondsTimer() { return secondsTimer_; }
    bool connecting() const { return connecting_; }
    // Waiting for the next attempt or trying to reconnect after a lost link.
    bool reconnecting() const { return reconnecting_; }
    qint64 sentLines() const { return sentLines_; }
    // The link is open and the communication timer asks for cell data in place of the status
    // poll, so no pack summary comes.
    bool statusPollHeldBack() const;

signals:
    // Every press of the connect button, before anything is opened or closed; and a lost link,
    // which closes the session as a press does (the values of the connection go back to "*").
    void connectPressed();
    // A link has opened and the settings are locked.
    void opened();
    // The link closed without being asked; after connectPressed.
    void lost();
    // The connect button's caption changed (the state it shows), or an attempt to reconnect
    // began.
    void stateChanged();
    // Each status refresh, for the lamps of the pages.
    void refreshPages();
    // The ERR lamp lit and the beep sounded.
    void errorIndicated();

private:
    void lockSettings(bool locked);
    void setCaption(const char* chinese, const char* english);
    // Opens the serial link and the session on it; false when the port does not open.
    bool openSerialLink();
    void openSerial();
    void openNetwork();
    void connectTcp(quint16 port);
    void onTcpConnected();
    void onTcpFailed();
    void onLinkLost(const QString& cause, const QString& detail);
    void becomeOpen();
    void closeDisplays();
    void startReconnecting();
    void stopReconnecting();
    void attemptReconnect();
    void retryLater(const QString& failure);
    void refreshFlashes();
    void refreshErrorIndication();
    void countSentLines();
    void message(const char* chinese, const char* english);
    void showBmcNumberError();

    MainContext& main_;
    LinkManager& links_;
    std::function<std::optional<int>()> cellRequest_;

    PeriodTimer communicationTimer_;
    PeriodTimer statusRefreshTimer_;
    PeriodTimer warningBlinkTimer_;
    PeriodTimer secondsTimer_;

    QAbstractButton* connectButton_;
    QRadioButton* serialLink_;
    QComboBox* serialPort_;
    QRadioButton* fastBaud_;
    QComboBox* networkMode_;
    QLineEdit* serverAddress_;
    QLineEdit* serverPort_;
    QLineEdit* bmcNumber_;
    QWidget* serialLamp_;
    QWidget* networkLamp_;
    QLabel* txFlashLabel_;
    QLabel* rxFlashLabel_;
    QLabel* sentCount_;
    QLabel* receivedCount_;
    QLabel* errorLamp_;
    QAbstractButton* autoReconnect_;
    QList<QWidget*> lockedControls_;
    QTimer reconnectTimer_;

    bool connecting_ = false;
    bool reconnecting_ = false;
    int reconnectAttempts_ = 0;
    bool txFlash_ = false;
    bool rxFlash_ = false;
    int errorTicks_ = 0;
    int noticeIdleTicks_ = 0;
    qint64 sentLines_ = 0;
};

}  // namespace bms
