#pragma once

// The engineer's view of the raw traffic: every received and sent line with its running
// number, the tool's messages among the received lines, a sender for one raw CAN frame, and
// the register page. While it exists it is the main window's frame log sink and sees every
// received CAN frame; closed, nothing is formatted or kept.

#include <QTimer>
#include <QWidget>

#include "core/frame_filter.h"
#include "core/frame_log.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace bms {

struct CanFrame;
class LogBox;
class MainContext;
class RegisterComposerPage;

class FrameMonitorWindow : public QWidget, public FrameLogSink {
    Q_OBJECT
public:
    explicit FrameMonitorWindow(MainContext& main, QWidget* parent = nullptr);
    ~FrameMonitorWindow() override;

    // Numbered with the count of received lines, or of sent lines, at that moment.
    void appendReceived(const QString& text) override;
    void appendReceivedLine(QByteArrayView line) override;
    void appendSent(const QString& line) override;
    // Every received CAN frame while the window exists.
    void decodeRegisterAnswer(const CanFrame& frame);

private:
    QWidget* buildDebugPage();
    QWidget* buildFilterRow();
    QWidget* buildCanSendGroup();
    QWidget* buildButtonBar();
    void togglePause();
    void showPausedCount();
    void makeTallest();
    void sendTypedFrame();

    MainContext& main_;
    LogBox* received_;
    LogBox* sent_;
    QAbstractButton* pause_;
    // While paused both boxes stand still; the lines go on being counted, and this label says
    // how many arrived and went out meanwhile.
    QLabel* pausedCount_;
    QTimer pausedCountRefresh_;
    bool paused_ = false;
    qint64 receivedAtPause_ = 0;
    qint64 sentAtPause_ = 0;
    FrameFilter filter_;
    QLineEdit* canId_;
    QLineEdit* word1_;
    QLineEdit* word2_;
    RegisterComposerPage* registerPage_;
};

// Makes the main window's "Debug" button open the frame monitor and hands it the frames.
void installFrameMonitor(MainContext& main);

}  // namespace bms
