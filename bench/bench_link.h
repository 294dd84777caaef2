#pragma once

// The end-to-end benchmarks' link: the simulator program (bmc-sim) on a free loopback port, a
// real main window connected to it over TCP as an engineer would connect it, and the event
// loop run as the tool's own would run it.

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "controls/control_index.h"
#include "ui/main_window.h"

namespace bms::bench {

// Runs the event loop, checking `done` every 20 ms; false when `timeoutMs` passed first.
inline bool runEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    QElapsedTimer clock;
    clock.start();
    bool reached = true;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done()) {
            loop.quit();
        } else if (clock.elapsed() > timeoutMs) {
            reached = false;
            loop.quit();
        }
    });
    check.start(20);
    loop.exec();
    return reached;
}

// bmc-sim in direct mode with `options`; returns its port, or 0.
inline quint16 startSimulatorProgram(QProcess& simulator, const QStringList& options) {
    simulator.start(QStringLiteral(BMS_BIN_DIR "/bmc-sim"),
                    QStringList{QStringLiteral("direct")} + options);
    if (!simulator.waitForStarted() || !simulator.waitForReadyRead(10000)) return 0;
    const QByteArray endpoint = simulator.readLine().trimmed();  // "listening on HOST:PORT"
    return quint16(endpoint.mid(endpoint.lastIndexOf(':') + 1).toUInt());
}

// The connect button, whose caption is the connection state.
inline QAbstractButton* connectButton(const MainWindow& window) {
    return window.controls().get<QAbstractButton>("通信按钮");
}
inline bool offersStop(const MainWindow& window) {
    const QString caption = connectButton(window)->text();
    return caption == QStringLiteral("停止") || caption == QStringLiteral("Stop");
}

// Fills in the direct network link to `port`; the connect button then opens it.
inline void useSimulator(MainWindow& window, quint16 port) {
    const ControlIndex& controls = window.controls();
    controls.get<QRadioButton>("网络通信单选框")->setChecked(true);
    controls.get<QComboBox>("网络模式选择框")->setCurrentIndex(1);
    controls.get<QLineEdit>("服务器地址编辑框")->setText(QStringLiteral("127.0.0.1"));
    controls.get<QLineEdit>("服务器端口编辑框")->setText(QString::number(port));
    controls.get<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("123456789"));
}

}  // namespace bms::bench
