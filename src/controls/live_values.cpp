/*
 * Tracks, for one window, when each group of live-value controls was last refreshed, and draws the
 * controls fresh or stale. A group is an index into groups_, made by addGroup or, for a single
 * control, lazily by markRefreshed. refreshed stamps a group with the rules' clock and redraws it
 * at once, while the timer's tick calls check to redraw every group as ages grow.
 */
#include "controls/live_values.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "controls/run_time_texts.h"

namespace bms {
namespace {

// "*" is the mark of a value not known: there is nothing to be old.
bool holdsValue(const QWidget* control) {
    // Only a label can show the "*" mark. Any other control always counts as holding a value.
    const auto* label = qobject_cast<const QLabel*>(control);
    return !label || label->text() != QStringLiteral("*");
}

void drawStale(QWidget* control, bool stale) {
    // draw compares against this flag, so it is written on both paths.
    control->setProperty(LiveValues::kStaleProperty, stale);
    if (!stale) {
        control->setGraphicsEffect(nullptr);
        return;
    }
    // Already faded: setting a new effect would replace and delete the current one for nothing.
    if (qobject_cast<QGraphicsOpacityEffect*>(control->graphicsEffect())) return;
    auto* faded = new QGraphicsOpacityEffect;
    faded->setOpacity(LiveValues::kStaleOpacity);
    control->setGraphicsEffect(faded);
}

}  // namespace

LiveValues::LiveValues(QWidget& window, std::shared_ptr<const LiveValueRules> rules)
    : QObject(&window), rules_(std::move(rules)) {
    setObjectName(QStringLiteral("liveValues"));
    timer_.setObjectName(QStringLiteral("liveValuesTimer"));
    connect(&timer_, &PeriodTimer::tick, this, &LiveValues::check);
}

LiveValues* LiveValues::of(const QWidget* control) {
    const QWidget* window = control->window();
    // Only direct children are searched, since the tracker is parented to the window itself. The
    // empty name matches any object.
    return window->findChild<LiveValues*>(QString(), Qt::FindDirectChildrenOnly);
}

void LiveValues::markRefreshed(QWidget* control) {
    LiveValues* live = of(control);
    if (!live) return;
    auto it = live->ownGroups_.constFind(control);
    // A control first refreshed on its own gets a one-control Link group, remembered so that later
    // refreshes reuse it.
    if (it == live->ownGroups_.cend())
        it = live->ownGroups_.insert(control, live->addGroup({control}, LivePoll::Link));
    live->refreshed(it.value());
}

LiveValues::Group LiveValues::addGroup(const std::vector<QWidget*>& controls, LivePoll poll) {
    GroupState group{poll, {}, std::nullopt};
    for (QWidget* control : controls) {
        control->setProperty(kStaleProperty, false);
        // The tooltip held at registration is saved so that draw can give it back once the value
        // is fresh again.
        group.controls.push_back({control, control->toolTip()});
    }
    groups_.push_back(std::move(group));
    // A window without live values has nothing to check.
    if (!timer_.isRunning()) timer_.setPeriod(kCheckMs);
    // A group is its index in groups_. Groups are never removed, so these indices stay valid.
    return Group(groups_.size() - 1);
}

void LiveValues::refreshed(Group group) {
    GroupState& state = groups_[std::size_t(group)];
    state.refreshedAt = rules_->nowMs();
    draw(state);
}

std::optional<qint64> LiveValues::ageOf(const GroupState& group) const {
    if (!group.refreshedAt) return std::nullopt;
    // Clamped at 0 in case the clock reads earlier than the stamp.
    return std::max<qint64>(0, rules_->nowMs() - *group.refreshedAt);
}

bool LiveValues::isStale(qint64 ageMs, LivePoll poll) const {
    const std::optional<int> period = rules_->pollPeriodMs(poll);
    // While the poll is held back, any refreshed value is stale at once.
    if (!period) return true;
    // A 1000 ms poll goes stale past 5000 ms (2000 is raised to the floor), and a 4000 ms poll
    // goes stale past 8000 ms.
    return ageMs > std::max(2 * qint64(*period), kShortestMaxAgeMs);
}

bool LiveValues::staleNow(const GroupState& group) const {
    const std::optional<qint64> age = ageOf(group);
    // A group that was never refreshed has no age and is never stale.
    return age && isStale(*age, group.poll);
}

QString LiveValues::staleText(const QWidget* control, Language language) const {
    // A control watched in several groups reports the first group in which it is stale.
    for (const GroupState& group : groups_)
        for (const Watched& watched : group.controls)
            if (watched.control == control && staleNow(group) && holdsValue(control))
                return ageText(group, language);
    return {};
}

void LiveValues::check() {
    for (GroupState& group : groups_) draw(group);
}

void LiveValues::draw(GroupState& group) {
    const bool stale = staleNow(group);
    const QString age = stale ? ageText(group, rules_->language()) : QString();
    for (Watched& watched : group.controls) {
        QWidget* control = watched.control;
        if (!control) continue;
        const bool shown = stale && holdsValue(control);
        const bool wasShown = control->property(kStaleProperty).toBool();
        // The effect and the flag change only when the stale state flips.
        if (shown != wasShown) drawStale(control, shown);
        if (shown) {
            // The age text grows while the value stays stale, so the tooltip is compared and
            // rewritten on each pass.
            if (control->toolTip() != age) control->setToolTip(age);
        } else if (wasShown) {
            // Only a control that was drawn stale gets its saved tooltip back, so a tooltip set
            // elsewhere while the value is fresh is left alone.
            control->setToolTip(watched.ownToolTip);
        }
    }
}

QString LiveValues::ageText(const GroupState& group, Language language) const {
    // Whole seconds, rounded down: 12999 ms shows as 12 s.
    const qint64 seconds = ageOf(group).value_or(0) / 1000;
    const bool heldBack = !rules_->pollPeriodMs(group.poll);
    const char* text =
        heldBack ? "Not refreshed for %1 s: the summary is not polled while cells are read"
                 : "Not refreshed for %1 s";
    return translated(text, language).arg(seconds);
}

}  // namespace bms
