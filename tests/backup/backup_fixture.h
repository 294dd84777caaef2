#pragma once

// A connected main window whose serial link is the simulated BMC: every line the tool writes
// goes to the simulator's responder, and its answers come back through the real receive path
// from the event loop, as a link delivers them. A test may silence one request or have the
// BMC refuse one write, and opens the backup window as the user does.

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <map>

#include "backup/parameter_backup_window.h"
#include "bmc_responder.h"
#include "controls/window_registry.h"
#include "support/main_window_fixture.h"

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace bms::test {

class SimulatedBmcLink : public QObject, public LinkWriter {
public:
    enum class Answer { Normal, Silent, Refused };

    SimulatedBmcLink(Gateway& gateway, sim::BmcResponder& bmc) : gateway_(gateway), bmc_(bmc) {}

    // How the BMC answers a request with this identifier, and with this selector (the first
    // byte of data word 1) unless it is empty.
    void answer(const char* id, const char* selector, Answer how) {
        answers_[key(QString::fromLatin1(id), QString::fromLatin1(selector))] = how;
    }
    // The CAN requests written, as "ID,WORD1,WORD2".
    QStringList requests;

    void writeSerial(QByteArrayView line) override {
        const QStringList fields = QString::fromLatin1(line).split(u',');
        if (fields.size() < 6 || fields[2] != QLatin1StringView("6")) return;
        const QString id = fields[3];
        const QString word1 = fields[4];
        requests.append(id + u',' + word1 + u',' + fields[5]);
        const QString selector = word1.first(2);
        const bool bySelector = answers_.contains(key(id, selector));
        const auto rule = answers_.find(key(id, bySelector ? selector : QString()));
        const Answer how = rule == answers_.end() ? Answer::Normal : rule->second;
        QStringList replies;
        if (how == Answer::Normal) replies = bmc_.respond(QString::fromLatin1(line));
        if (how == Answer::Refused) {
            // The write answer (request plus 0x10001) with the selector, if any, and "55".
            const QString answerId = QStringLiteral("%1")
                                         .arg(id.toUInt(nullptr, 16) + 0x10001u, 8, 16, QChar(u'0'))
                                         .toUpper();
            const QString status = (bySelector ? selector : QString()) + QStringLiteral("55");
            replies.append(QStringLiteral("T,00000001,7,%1,%2,FFFFFFFF,\r\n")
                               .arg(answerId, status + QString(8 - status.size(), u'F')));
        }
        for (const QString& reply : replies)
            QTimer::singleShot(0, &context_,
                               [this, reply] { gateway_.dispatchLine(reply.toLatin1()); });
    }
    void writeTcp(QByteArrayView) override {}

private:
    static QString key(const QString& id, const QString& selector) { return id + u'/' + selector; }

    Gateway& gateway_;
    sim::BmcResponder& bmc_;
    std::map<QString, Answer> answers_;
    QObject context_;
};

class BackupWindowTest : public MainWindowTest {
protected:
    BackupWindowTest() {
        window.gateway().setLinkWriter(&bmcLink);
        // The window's words are checked in Chinese.
        control<QRadioButton>("简体中文单选框")->click();
        useSerialLink();
        markConnected();
        control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("1"));
    }

    // Opens the window when it is closed, with a short time-out for silent rows.
    ParameterBackupWindow* backupWindow() {
        const bool open = window.windows().exists(WindowId::ParameterBackup);
        auto* opened =
            qobject_cast<ParameterBackupWindow*>(window.windows().open(WindowId::ParameterBackup));
        if (!open) opened->sequence().setTimeoutMs(150);
        return opened;
    }
    template <class T>
    T* backupControl(const char* name) {
        backupWindow();
        return window.windows().controls(WindowId::ParameterBackup)->get<T>(name);
    }
    QString backupText(const char* name) {
        backupWindow();
        return controlText(*window.windows().controls(WindowId::ParameterBackup), name);
    }
    void click(const char* name) { backupControl<QPushButton>(name)->click(); }
    void type(const char* name, const QString& text) {
        backupControl<QLineEdit>(name)->setText(text);
    }
    // Waits until the window's sequence has ended.
    bool waitForSequence(int ms = 20000) {
        return QTest::qWaitFor([this] { return !backupWindow()->sequence().isRunning(); }, ms);
    }
    QTableWidget& table() { return *backupControl<QTableWidget>("restoreTable"); }
    QString cell(int row, ParameterBackupWindow::Column column) {
        const QTableWidgetItem* item = table().item(row, column);
        return item ? item->text() : QString();
    }
    // The table row of a parameter, by its value label.
    int tableRow(const char* valueLabel) {
        for (int row = 0; row < table().rowCount(); ++row)
            if (table().item(row, ParameterBackupWindow::Parameter)->toolTip() ==
                QString::fromUtf8(valueLabel))
                return row;
        ADD_FAILURE() << valueLabel << " is not in the table";
        return 0;
    }
    sim::ParameterStore& store() { return bmc.parameters(); }

    sim::PackModel pack{sim::PackConfig{3, 14, 7, 1, 150.0, 0.5, 20512, 0, 0}};
    sim::BmcResponder bmc{pack, 1};
    SimulatedBmcLink bmcLink{window.gateway(), bmc};
};

}  // namespace bms::test
