#pragma once

// The module windows against the simulated devices over TCP: helpers to drive them with tool
// scripts and read what they show, live or in a snapshot.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "controls/window_registry.h"
#include "e2e/e2e_fixture.h"

namespace bms::test {

class ModuleEndToEndTest : public EndToEndTest {
protected:
    void connectToSimulator(sim::SimOptions options = {}) {
        startSimulator(options);
        useNetwork(1, simulator->serverPort());
        pressConnect();
        ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("停止"); }));
    }

    // One line per button: "click WINDOW BUTTON".
    static QString clicks(const char* window, std::initializer_list<const char*> buttons) {
        QString script;
        for (const char* button : buttons)
            script += QStringLiteral("click %1 %2\n")
                          .arg(QLatin1StringView(window), QString::fromUtf8(button));
        return script;
    }

    template <class T>
    T* part(WindowId id, const char* name) {
        return window.windows().controls(id)->get<T>(name);
    }
    QString shown(WindowId id, const char* name) {
        return controlText(*window.windows().controls(id), name);
    }
    // Until none of the labels waits for its answer any more.
    bool answered(WindowId id, std::initializer_list<const char*> labels) {
        return waitFor([&] {
            for (const char* label : labels)
                if (shown(id, label) == WaitText || shown(id, label) == QStringLiteral("*"))
                    return false;
            return true;
        });
    }

    QJsonObject snapshotControls(const QString& path, const char* windowName) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const QJsonValue entry :
             QJsonDocument::fromJson(file.readAll())[QStringLiteral("windows")].toArray())
            if (entry[QStringLiteral("name")].toString() == QLatin1StringView(windowName))
                return entry[QStringLiteral("controls")].toObject();
        ADD_FAILURE() << windowName << " is not in the snapshot";
        return {};
    }
    static QString textOf(const QJsonObject& controls, const char* name) {
        return controls[QString::fromUtf8(name)][QStringLiteral("text")].toString();
    }
};

}  // namespace bms::test
