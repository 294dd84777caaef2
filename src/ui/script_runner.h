#pragma once

// Runs a tool script inside the running event loop, one command per step, so that the
// windows show each step as it happens. Commands act on controls as a user would: a click on
// a disabled or hidden control does nothing. A step that cannot be carried out (a window
// that is not open, a control that does not exist or is of the wrong kind, an index or a table
// row out of range, a table row without a check box, a snapshot that cannot be written) stops
// the script with a message on stderr naming the file and line.

#include <QList>
#include <QObject>
#include <QString>

#include "ui/script_command.h"

class QWidget;

namespace bms {

class MainWindow;

class ScriptRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int kFailureStatus = 2;

    explicit ScriptRunner(MainWindow& main, QObject* parent = nullptr);

    // Reads and checks the whole script. False, with the reason in *error, when the file
    // cannot be read or a line is malformed; nothing has run then.
    bool load(const QString& path, QString* error);
    // Runs the loaded script from the next turn of the event loop on.
    void start();

    // Why the script stopped; empty unless it failed.
    const QString& errorMessage() const { return errorMessage_; }

signals:
    // The script ended the tool: `quit` asks for status 0, a failed step for kFailureStatus.
    void exitRequested(int status);
    // The last line ran and none of them was `quit`: the tool stays as the script left it.
    void finished();

private:
    void runNext();
    // Carries out one command; the reason when it could not be.
    QString execute(const ScriptCommand& command);
    QString openWindow(const ScriptCommand& command);
    QString closeWindow(const ScriptCommand& command);
    using ControlAction = QString (*)(QWidget* control, const QWidget* window,
                                      const ScriptCommand& command);
    // Finds the command's control and applies `action` to it.
    QString onControl(const ScriptCommand& command, ControlAction action);
    void fail(const ScriptCommand& command, const QString& reason);
    QString where(int line, const QString& text, const QString& reason) const;

    MainWindow& main_;
    QString path_;
    QList<ScriptCommand> commands_;
    qsizetype next_ = 0;
    QString errorMessage_;
};

}  // namespace bms
