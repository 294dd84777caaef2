#pragma once

// The status line at the foot of the main window: the link's state (closed, connecting, live,
// silent for N s, lost at HH:MM:SS with the last values and when they came) and the age of the
// pack summary and of the cell data, and the change journal's lines that the disk has not taken
// yet. Its labels have control names, so scripts and snapshots
// read them; the texts follow the display language.

#include <QElapsedTimer>
#include <QObject>
#include <QTime>

#include "controls/period_timer.h"
#include "core/live_telemetry.h"

class QLabel;
class QWidget;

namespace bms {

class ChangeJournalFile;
class LinkStatus;
class MainContext;

// The labels, laid out in a row.
QWidget* buildStatusLine();

class LinkStatusLine : public QObject {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 250;

    LinkStatusLine(MainContext& main, const LinkStatus& status, const ChangeJournalFile& journal);

    void refresh();

private:
    QString stateText() const;
    QString lastValuesText() const;
    QString ageText(const QElapsedTimer& age, const char* ageCaption,
                    const char* noneCaption) const;
    QString journalText() const;

    MainContext& main_;
    const LinkStatus& status_;
    const ChangeJournalFile& journal_;
    PeriodTimer refreshTimer_;
    QLabel* state_;
    QLabel* lastValues_;
    QLabel* packAge_;
    QLabel* cellAge_;
    QLabel* journalState_;
    QElapsedTimer packSince_;  // invalid while the summary shows no value
    QElapsedTimer cellsSince_;
    PackReading lastPack_;  // of the session now open or last lost
};

}  // namespace bms
