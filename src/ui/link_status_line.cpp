/*
 * Shows a status line with the link state, the last pack values after a loss, the ages of the pack
 * summary and the cell data, and the number of journal lines not yet on disk. buildStatusLine
 * creates the named labels, and the constructor looks each one up by name, so those labels must
 * exist before it runs. The class records when pack and cell data last arrived and keeps the last
 * pack snapshot. refresh recomputes every text from that state, and it runs on session and journal
 * signals, on a language change and on a periodic timer.
 */
#include "ui/link_status_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "controls/control_index.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/change_journal_file.h"
#include "core/link_status.h"
#include "core/main_context.h"
#include "core/session.h"

namespace bms {
namespace {

QString clockText(const QTime& time) {
    return time.toString(u"HH:mm:ss");
}

}  // namespace

// The widest texts of each part in both languages: a part keeps their room, so that a new
// text moves nothing after it.
constexpr const char* kStateTexts[] = {"连接：已 99999 秒无数据", "Link: lost at 00:00:00",
                                       "连接：00:00:00 断开", "Link: connecting"};
constexpr const char* kLastValuesTexts[] = {
    "最后数值于 00:00:00：-1000.0 V，-1000.0 A，SOC 100.0 %"};
constexpr const char* kPackAgeTexts[] = {"汇总数据：99999 秒前", "Pack summary: none"};
constexpr const char* kCellAgeTexts[] = {"单体数据：99999 秒前", "Cell data: none"};

// Pairs a label's object name, which the constructor looks up, with the room the label keeps.
struct StatusPart {
    const char* name;
    ValueRoom room;
};

QWidget* buildStatusLine() {
    const StatusPart parts[] = {
        {"linkStateLabel", {.widest = "Link: silent for 99999 s", .words = kStateTexts}},
        {"lastValuesLabel",
         {.widest = "last values at 00:00:00: -1000.0 V, -1000.0 A, SOC 100.0 %",
          .words = kLastValuesTexts}},
        {"packSummaryAgeLabel", {.widest = "Pack summary: 99999 s old", .words = kPackAgeTexts}},
        {"cellDataAgeLabel", {.widest = "Cell data: 99999 s old", .words = kCellAgeTexts}},
    };
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(12);
    for (const StatusPart& part : parts)
        layout->addWidget(makeValueLabel(part.name, "", part.room));
    // Shown only while journal lines wait: it takes the room left rather than keeping its own,
    // in width and in height, so that no text of it can make the line taller.
    auto* journal = new QLabel;
    journal->setObjectName(QStringLiteral("journalStateLabel"));
    journal->setTextFormat(Qt::PlainText);
    // With Ignored in both directions, the label's size hint has no effect on the layout, which
    // gives the label only the stretch that is left over.
    journal->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(journal, 1);
    return line;
}

LinkStatusLine::LinkStatusLine(MainContext& main, const LinkStatus& status,
                               const ChangeJournalFile& journal)
    : QObject(&main.widget()), main_(main), status_(status), journal_(journal) {
    const ControlIndex& controls = main.controls();
    state_ = controls.get<QLabel>("linkStateLabel");
    lastValues_ = controls.get<QLabel>("lastValuesLabel");
    packAge_ = controls.get<QLabel>("packSummaryAgeLabel");
    cellAge_ = controls.get<QLabel>("cellDataAgeLabel");
    journalState_ = controls.get<QLabel>("journalStateLabel");

    LiveTelemetry& telemetry = main.telemetry();
    // Either pack signal counts as an arrival: the pack age restarts from zero and the snapshot
    // used for the last-values text is replaced.
    const auto packArrived = [this, &telemetry] {
        packSince_.start();
        lastPack_ = telemetry.pack();
    };
    connect(&telemetry, &LiveTelemetry::packPowerChanged, this, packArrived);
    connect(&telemetry, &LiveTelemetry::cellExtremesChanged, this, packArrived);
    // An invalid timer makes the cell age read as none, so clearing the viewed cells resets that
    // part instead of letting it count on.
    connect(&telemetry, &LiveTelemetry::viewedCellsChanged, this, [this, &telemetry] {
        if (telemetry.viewedCells())
            cellsSince_.start();
        else
            cellsSince_.invalidate();
    });

    // A change of state shows at once; ages and silence count on the timer.
    Session& session = main.session();
    // A new connect attempt makes both ages read none until fresh data arrives. lastPack_ is
    // cleared only once the session opens, so the last values still show while reconnecting.
    connect(&session, &Session::connectPressed, this, [this] {
        packSince_.invalidate();
        cellsSince_.invalidate();
    });
    connect(&session, &Session::opened, this, [this] { lastPack_ = {}; });
    connect(&session, &Session::stateChanged, this, &LinkStatusLine::refresh);
    connect(&session, &Session::lost, this, &LinkStatusLine::refresh);
    // toggled fires on the Chinese button whether it becomes checked or unchecked, so either
    // language choice refreshes the texts.
    connect(controls.get<QRadioButton>("简体中文单选框"), &QRadioButton::toggled, this,
            &LinkStatusLine::refresh);
    connect(&journal, &ChangeJournalFile::waitingChanged, this, &LinkStatusLine::refresh);
    refreshTimer_.setObjectName(QStringLiteral("statusLineTimer"));
    connect(&refreshTimer_, &PeriodTimer::tick, this, &LinkStatusLine::refresh);
    refreshTimer_.setPeriod(kRefreshMs);
    refresh();
}

QString LinkStatusLine::stateText() const {
    const ControlIndex& controls = main_.controls();
    switch (status_.state()) {
        case LinkState::Closed:
            return translated("Link: closed", controls);
        case LinkState::Connecting:
            return translated("Link: connecting", controls);
        case LinkState::Live:
            return translated("Link: live", controls);
        case LinkState::Silent:
            return translated("Link: silent for %1 s", controls).arg(status_.quietSeconds());
        case LinkState::Lost:
            return translated("Link: lost at %1", controls).arg(clockText(status_.lostAt()));
    }
    return {};
}

// While the link is lost or being reconnected: what the pack last showed and when.
QString LinkStatusLine::lastValuesText() const {
    const LinkState state = status_.state();
    // Connecting counts only while the session is reconnecting, so a first connection shows no
    // last values.
    const bool afterLoss = state == LinkState::Lost ||
                           (state == LinkState::Connecting && main_.session().reconnecting());
    if (!afterLoss || !status_.lastLineAt().isValid()) return {};
    const ControlIndex& controls = main_.controls();
    const QString at = clockText(status_.lastLineAt());
    // Without both volts and amperes only the time is shown, and SOC is appended only when
    // present. For example, 12:03:07 with 51.26 V and -10.04 A gives "last values at 12:03:07:
    // 51.3 V, -10.0 A".
    if (!lastPack_.volts || !lastPack_.amperes)
        return translated("last values at %1", controls).arg(at);
    QString text = translated("last values at %1: %2 V, %3 A", controls)
                       .arg(at, QString::number(*lastPack_.volts, 'f', 1),
                            QString::number(*lastPack_.amperes, 'f', 1));
    if (lastPack_.socPercent)
        text +=
            translated(", SOC %1 %", controls).arg(QString::number(*lastPack_.socPercent, 'f', 1));
    return text;
}

QString LinkStatusLine::ageText(const QElapsedTimer& age, const char* ageCaption,
                                const char* noneCaption) const {
    const ControlIndex& controls = main_.controls();
    if (!age.isValid()) return translated(noneCaption, controls);
    // elapsed is in milliseconds and the integer division truncates, so 2999 ms reads as 2 s.
    return translated(ageCaption, controls).arg(age.elapsed() / 1000);
}

QString LinkStatusLine::journalText() const {
    // With no waiting lines the text is empty, and the label then shows nothing.
    if (journal_.waitingLines() == 0) return {};
    return translated("Journal: %1 lines not on disk", main_.controls())
        .arg(journal_.waitingLines());
}

void LinkStatusLine::refresh() {
    const auto show = [](QLabel* label, const QString& text) {
        // setText runs only when the text differs, so a tick that changes nothing leaves the
        // labels untouched.
        if (label->text() != text) label->setText(text);
    };
    show(state_, stateText());
    show(lastValues_, lastValuesText());
    show(packAge_, ageText(packSince_, "Pack summary: %1 s old", "Pack summary: none"));
    show(cellAge_, ageText(cellsSince_, "Cell data: %1 s old", "Cell data: none"));
    show(journalState_, journalText());
}

}  // namespace bms
