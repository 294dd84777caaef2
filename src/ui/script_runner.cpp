#include "ui/script_runner.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>

#include "controls/control_index.h"
#include "controls/form_state.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "ui/main_window.h"
#include "ui/snapshot.h"

namespace bms {
namespace {

QString wrongKind(const QWidget* control, const char* wanted) {
    return QStringLiteral("'%1' is a %2, not %3")
        .arg(control->objectName(), QLatin1StringView(control->metaObject()->className()),
             QLatin1StringView(wanted));
}

QString outOfRange(int index, int count) {
    return QStringLiteral("index %1 is out of range (the control has %2 entries)")
        .arg(index)
        .arg(count);
}

// The user's actions on one control of `window`. Each returns why it could not be done; an
// action on a control the user could not operate does nothing, as the user's would.
QString click(QWidget* control, const QWidget* window, const ScriptCommand&) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button) return wrongKind(control, "a button");
    if (operable(button, window)) button->click();
    return {};
}

QString type(QWidget* control, const QWidget* window, const ScriptCommand& command) {
    const QString& text = command.argument;
    const bool canType = operable(control, window);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (canType && !edit->isReadOnly()) edit->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        if (canType && !edit->isReadOnly()) edit->setPlainText(text);
    } else if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        if (canType && !edit->isReadOnly()) edit->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        if (canType) combo->setEditText(text);
    } else {
        return wrongKind(control, "an edit box");
    }
    return {};
}

// As the user's choice: the change handlers run, and a combo box also reports the activation.
QString select(QWidget* control, const QWidget* window, const ScriptCommand& command) {
    const int index = command.number;
    const bool canSelect = operable(control, window);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (index >= combo->count()) return outOfRange(index, combo->count());
        if (!canSelect) return {};
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        emit combo->textActivated(combo->itemText(index));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
        if (index >= tabs->count()) return outOfRange(index, tabs->count());
        if (canSelect && tabs->isTabEnabled(index) && tabs->isTabVisible(index))
            tabs->setCurrentIndex(index);
    } else {
        return wrongKind(control, "a combo box or tab control");
    }
    return {};
}

// Ticks or clears the check box of a table row, which sits in the row's first cell as the
// snapshot reports it. It is set through the table's model, as the user's click sets it, so the
// table's owner hears of the change; a row already in that state is left alone.
QString checkRow(QWidget* control, const QWidget* window, const ScriptCommand& command) {
    auto* table = qobject_cast<QTableView*>(control);
    if (!table || !table->model()) return wrongKind(control, "a table");
    QAbstractItemModel& model = *table->model();
    const int row = *command.row;
    if (row >= model.rowCount()) return outOfRange(row, model.rowCount());
    const QModelIndex cell = model.index(row, 0);
    const Qt::ItemFlags flags = model.flags(cell);
    if (!(flags & Qt::ItemIsUserCheckable))
        return QStringLiteral("row %1 of '%2' has no check box")
            .arg(row)
            .arg(control->objectName());
    const Qt::CheckState wanted = command.number != 0 ? Qt::Checked : Qt::Unchecked;
    if (operable(table, window) && (flags & Qt::ItemIsEnabled) &&
        cell.data(Qt::CheckStateRole).toInt() != wanted)
        model.setData(cell, wanted, Qt::CheckStateRole);
    return {};
}

// Sets a box as a user does, by clicking it only when it is not already in that state: a
// second `check X on` leaves it on and does not run its click handler again.
QString check(QWidget* control, const QWidget* window, const ScriptCommand& command) {
    if (command.row) return checkRow(control, window, command);
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button || !button->isCheckable()) return wrongKind(control, "a check box or radio button");
    if (operable(button, window) && button->isChecked() != (command.number != 0)) button->click();
    return {};
}

}  // namespace

ScriptRunner::ScriptRunner(MainWindow& main, QObject* parent) : QObject(parent), main_(main) {}

bool ScriptRunner::load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read script %1: %2").arg(path, file.errorString());
        return false;
    }
    ParsedScript parsed = parseScript(QString::fromUtf8(file.readAll()));
    path_ = path;
    if (parsed.error) {
        *error = where(parsed.error->line, parsed.error->text, parsed.error->reason);
        return false;
    }
    commands_ = std::move(parsed.commands);
    next_ = 0;
    return true;
}

void ScriptRunner::start() {
    QTimer::singleShot(0, this, &ScriptRunner::runNext);
}

void ScriptRunner::runNext() {
    if (next_ >= commands_.size()) {
        emit finished();
        return;
    }
    const ScriptCommand& command = commands_[next_++];
    if (command.verb == ScriptVerb::Quit) {
        emit exitRequested(0);
        return;
    }
    if (command.verb == ScriptVerb::Wait) {
        QTimer::singleShot(command.number, this, &ScriptRunner::runNext);
        return;
    }
    if (const QString reason = execute(command); !reason.isEmpty()) {
        fail(command, reason);
        return;
    }
    // The next step comes after the events this one caused, so the windows show each step.
    QTimer::singleShot(0, this, &ScriptRunner::runNext);
}

QString ScriptRunner::execute(const ScriptCommand& command) {
    switch (command.verb) {
        case ScriptVerb::Open:
            return openWindow(command);
        case ScriptVerb::Close:
            return closeWindow(command);
        case ScriptVerb::Click:
            return onControl(command, click);
        case ScriptVerb::Type:
            return onControl(command, type);
        case ScriptVerb::Select:
            return onControl(command, select);
        case ScriptVerb::Check:
            return onControl(command, check);
        case ScriptVerb::Snapshot: {
            QString error;
            return writeSnapshot(main_, command.argument, &error) ? QString() : error;
        }
        case ScriptVerb::Wait:
        case ScriptVerb::Quit:
            break;  // they steer the steps: runNext handles them
    }
    return {};
}

QString ScriptRunner::onControl(const ScriptCommand& command, ControlAction action) {
    const ControlIndex* window = command.window == kMainWindowName
                                     ? &main_.controls()
                                     : main_.windows().controls(*windowIdByName(command.window));
    if (!window) return QStringLiteral("window %1 is not open").arg(command.window);
    // Look before fetching: the index stops the program on a name it does not know.
    if (!window->contains(command.control))
        return QStringLiteral("%1 has no control named '%2'").arg(command.window, command.control);
    return action(window->widget(command.control), window->window(), command);
}

QString ScriptRunner::openWindow(const ScriptCommand& command) {
    // The main window is always open.
    if (command.window != kMainWindowName) main_.windows().open(*windowIdByName(command.window));
    return {};
}

QString ScriptRunner::closeWindow(const ScriptCommand& command) {
    QWidget* window = main_.windows().find(*windowIdByName(command.window));
    if (!window) return QStringLiteral("window %1 is not open").arg(command.window);
    // Close as the user would, then delete at once rather than later, so that an `open` in the
    // next step creates the window afresh instead of finding the one about to go.
    if (window->close()) delete window;
    return {};
}

void ScriptRunner::fail(const ScriptCommand& command, const QString& reason) {
    errorMessage_ = where(command.line, command.text, reason);
    QTextStream(stderr) << errorMessage_ << '\n';
    emit exitRequested(kFailureStatus);
}

QString ScriptRunner::where(int line, const QString& text, const QString& reason) const {
    return QStringLiteral("%1:%2: %3: %4").arg(path_, QString::number(line), reason, text);
}

}  // namespace bms
