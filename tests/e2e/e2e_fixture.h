#pragma once

// The real tool against the project's BMC simulator over real links: a main window whose
// lines travel over its own serial port or TCP client to a simulator in the same process.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "core/codecs.h"
#include "sim_server.h"
#include "support/main_window_fixture.h"

namespace bms::test {

class EndToEndTest : public ::testing::Test {
protected:
    // The messages are checked in Chinese.
    EndToEndTest() {
        window.frameLog().attach(&monitor);
        control<QRadioButton>("简体中文单选框")->click();
    }

    template <class T>
    T* control(const char* name) {
        return window.controls().get<T>(name);
    }
    QString text(const char* name) { return controlText(window.controls(), name); }
    QString connectCaption() { return control<QAbstractButton>("通信按钮")->text(); }

    // Starts a simulator; the pack stands still so that values can be compared.
    sim::SimServer& startSimulator(sim::SimOptions options);
    sim::SimServer& startRelay(const QString& password);
    void useNetwork(int mode, quint16 port, const QString& password = {});
    // A pseudo-terminal pair: the tool opens one end, the simulator the other.
    bool startSerialPair(QString* toolEnd, QString* simulatorEnd);
    // Starts a simulator with `options` on one end of a new pseudo-terminal pair, which
    // `options.serialDevice` then names, and points the tool's serial link at the other end;
    // false without socat.
    bool startSerialSimulator(sim::SimOptions& options, QString* toolEnd = nullptr);
    // Why a pseudo-terminal pair cannot serve as the tool's serial port here; empty where it
    // can. Windows offers COM ports only, and has no socat.
    static QString noSerialPairReason();
    // The summary shows what the simulated pack holds.
    void expectPackShown();
    void pressConnect() { control<QAbstractButton>("通信按钮")->click(); }
    bool waitFor(const std::function<bool()>& condition, int ms = 8000) {
        return QTest::qWaitFor(condition, ms);
    }
    // Runs a tool script to its end, waiting at most `ms`; an empty text when every step was
    // carried out.
    QString runToolScript(const QString& script, int ms = 30000);

    QTemporaryDir scratch;
    QProcess socat;
    std::unique_ptr<sim::SimServer> simulator;
    RecordingMonitor monitor;
    MainWindow window{isolatedStartOptions()};
};

}  // namespace bms::test
