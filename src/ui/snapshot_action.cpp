/*
 * Adds an "Export snapshot…" action to the main window. It asks for a file through a non-modal
 * save dialog, writes the snapshot there, and shows a warning box if the write fails. The dialog
 * and the box are both shown with open() and delete themselves on close, so neither blocks the
 * event loop.
 */
#include "ui/snapshot_action.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QMessageBox>

#include "controls/run_time_texts.h"
#include "ui/main_window.h"
#include "ui/snapshot.h"

namespace bms {
namespace {

void reportFailure(MainWindow& main, const QString& error) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Export snapshot"), error,
                                QMessageBox::Ok, &main);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void askAndWrite(MainWindow& main) {
    // The suggested name carries the local date and time in the form yyyyMMdd-HHmmss.
    const QString suggested =
        QStringLiteral("snapshot-%1.json")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    auto* dialog = new QFileDialog(&main, QStringLiteral("Export snapshot"), suggested,
                                   QStringLiteral("JSON (*.json)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Appends .json when the chosen name has no suffix.
    dialog->setDefaultSuffix(QStringLiteral("json"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The main window is the connection's context object, so the slot is disconnected when the
    // main window is destroyed.
    QObject::connect(dialog, &QFileDialog::fileSelected, &main, [&main](const QString& path) {
        QString error;
        if (!writeSnapshot(main, path, &error)) reportFailure(main, error);
    });
    dialog->open();
}

}  // namespace

void installSnapshotAction(MainWindow& main) {
    auto* action =
        new QAction(translated(QStringLiteral("Export snapshot…"), main.controls()), &main);
    action->setObjectName(QStringLiteral("exportSnapshotAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QObject::connect(action, &QAction::triggered, &main, [&main] { askAndWrite(main); });
    main.addAction(action);
    // Makes every action added to the main window appear in its right-click menu.
    main.setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace bms
