#pragma once

// Live values that age. A window that shows live values has one tracker: it knows when each
// group of its values (the controls one frame fills) was last refreshed, and on its own timer
// draws a value stale that was not refreshed within twice the period of the poll that brings
// it, and never sooner than after 5 s. A stale value is faded: its text and its colour words
// stay as they are (scripts read those back), and its tooltip gives its age. While its poll is
// held back a value is stale at once. A label showing "*" holds no value and is never stale.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/display_language.h"
#include "controls/period_timer.h"

class QWidget;

namespace bms {

// The poll that brings a value.
enum class LivePoll {
    Status,  // the status poll: the pack summary and the fault bits; held back while cells are read
    Link,    // the link's poll whatever it asks: the cells of the BIC shown, module readings
};

// What the ages are measured against, shared by the trackers of every window: the session
// gives the poll periods, tests their own clock.
struct LiveValueRules {
    std::function<qint64()> nowMs;  // a monotonic clock
    // The period of the poll, or nothing while it is held back.
    std::function<std::optional<int>(LivePoll)> pollPeriodMs;
    std::function<Language()> language;
};

class LiveValues : public QObject {
    Q_OBJECT
public:
    static constexpr int kCheckMs = 500;
    static constexpr qint64 kShortestMaxAgeMs = 5000;
    // Set on every watched control: true while it is drawn stale.
    static constexpr const char* kStaleProperty = "bmsStale";
    // How much of a stale control shows through.
    static constexpr double kStaleOpacity = 0.4;

    using Group = int;

    // A child of `window`, so that it and its timer end with the window.
    LiveValues(QWidget& window, std::shared_ptr<const LiveValueRules> rules);

    // The tracker of the window that holds `control`, or nullptr.
    static LiveValues* of(const QWidget* control);
    // A control refreshed on its own (a module reading), if its window has a tracker: a group
    // of its own on first use, brought by the link's poll.
    static void markRefreshed(QWidget* control);

    Group addGroup(const std::vector<QWidget*>& controls, LivePoll poll);
    void refreshed(Group group);
    // Draws every watched control as its group's age says; the timer calls it.
    void check();

    // What a watched control's tooltip says now, in `language`, while its value is stale
    // ("Not refreshed for 12 s"); empty while it is fresh, holds no value or is not watched.
    QString staleText(const QWidget* control, Language language) const;
    // Whether a value brought by `poll` is stale at `ageMs` old.
    bool isStale(qint64 ageMs, LivePoll poll) const;

private:
    struct Watched {
        QPointer<QWidget> control;
        QString ownToolTip;  // given back when the value is fresh again
    };
    struct GroupState {
        LivePoll poll;
        std::vector<Watched> controls;
        std::optional<qint64> refreshedAt;
    };

    // Nothing while never refreshed.
    std::optional<qint64> ageOf(const GroupState& group) const;
    bool staleNow(const GroupState& group) const;
    void draw(GroupState& group);
    QString ageText(const GroupState& group, Language language) const;

    std::shared_ptr<const LiveValueRules> rules_;
    std::vector<GroupState> groups_;
    QHash<const QWidget*, Group> ownGroups_;  // of the controls refreshed on their own
    PeriodTimer timer_;
};

}  // namespace bms
