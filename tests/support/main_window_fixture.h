#pragma once

// A real main window with its link and frame monitor replaced by recorders.

#include <QAbstractButton>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include "controls/control_index.h"
#include "core/frame_log.h"
#include "core/gateway.h"
#include "core/start_options.h"
#include "ui/main_window.h"

namespace bms::test {

// Start options that keep a test's settings file in a folder of its own and its password under
// a credential entry of the tests, never the user's.
StartOptions isolatedStartOptions();

// The caption or text of a label, edit box or button.
QString controlText(const ControlIndex& controls, const char* name);

struct RecordingLink : LinkWriter {
    QList<QByteArray> serial;
    QList<QByteArray> tcp;
    void writeSerial(QByteArrayView line) override { serial.append(line.toByteArray()); }
    void writeTcp(QByteArrayView line) override { tcp.append(line.toByteArray()); }
};

struct RecordingMonitor : FrameLogSink {
    QStringList received;
    QStringList sent;
    void appendReceived(const QString& text) override { received.append(text); }
    void appendSent(const QString& line) override { sent.append(line); }
};

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        window.gateway().setLinkWriter(&link);
        window.frameLog().attach(&monitor);
    }

    template <class T>
    T* control(const char* name) {
        return window.controls().get<T>(QString::fromUtf8(name));
    }
    QString text(const char* name) { return controlText(window.controls(), name); }

    // The connect button's caption is the connection state.
    void markConnected(bool open = true);
    void useSerialLink();
    void useNetworkLink(int mode);  // 0 remote, 1 direct
    void dispatch(const char* line) { window.gateway().dispatchLine(QByteArrayView(line)); }

    RecordingLink link;
    RecordingMonitor monitor;
    MainWindow window{isolatedStartOptions()};
};

}  // namespace bms::test
