/*
 * Holds back a save whose typed value would pass a related limit, and asks about it in a panel.
 * The guard remembers each numeric value the engine reports as read. Before a row's save, or once
 * for a whole planned sequence of saves, it compares the new values with those reads and with the
 * other planned values, along the bounds of the limit families. A conflict fills the panel's
 * question and keeps it pending: confirm saves the row or runs the sequence, and cancel drops it.
 * A save made while a question waits is refused with an error.
 */
#include "params/plausibility.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "controls/control_index.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/codecs.h"
#include "core/main_context.h"
#include "params/parameter_coding.h"
#include "params/parameter_engine.h"

namespace bms {
namespace {

// The guard's constructor looks up the panel, its question label and both buttons by these names.
constexpr const char* kPanel = "plausibilityPanel";
constexpr const char* kQuestion = "plausibilityLabel";
constexpr const char* kConfirm = "plausibilityConfirmButton";
constexpr const char* kCancel = "plausibilityCancelButton";

// Cell voltage thresholds: charge end, restore charge, reduced-current charge and discharge,
// restore discharge, discharge end and balancing start (the balancing difference is no
// voltage of a cell).
constexpr const char* kCellVoltageThresholds[] = {
    "充电终止电压显示标签",   "恢复充电电压显示标签", "降电流充电电压显示标签",
    "降电流放电电压显示标签", "恢复放电电压显示标签", "放电终止电压显示标签",
    "开始均衡电压显示标签",
};

// Temperature thresholds of charging and discharging (the recovery and balancing differences
// are no temperatures).
constexpr const char* kTemperatureThresholds[] = {
    "充电高温保护显示标签",     "降电流充电高温值显示标签", "降电流充电低温值显示标签",
    "充电低温保护显示标签",     "放电高温保护显示标签",     "降电流放电高温值显示标签",
    "降电流放电低温值显示标签", "放电低温保护显示标签",
};

// Each family is a maximum, a minimum and its thresholds. The maximum may not be below the minimum
// or any threshold, and the minimum not above them. Each threshold must lie between the two;
// thresholds are not compared with each other.
constexpr LimitFamily kLimitFamilies[] = {
    {"最高极限电压显示标签", "最低极限电压显示标签", kCellVoltageThresholds},
    {"极限高温保护显示标签", "极限低温保护显示标签", kTemperatureThresholds},
};

// A null name never matches, so a row without a value label is never found.
bool sameName(const char* a, const char* b) {
    return a && b && qstrcmp(a, b) == 0;
}

const ParameterRow* rowShownBy(const char* valueLabel) {
    for (const std::span<const ParameterRow> table : allParameterTables())
        for (const ParameterRow& row : table)
            if (sameName(row.valueLabel, valueLabel)) return &row;
    return nullptr;
}

// Another row the saved value is compared with: with `isLower` the saved value should not be
// below it, otherwise not above it.
struct Bound {
    const char* valueLabel;
    bool isLower;
};

// Example: saving the highest limit voltage gives eight lower bounds (the minimum and the seven
// thresholds). Saving the charge end voltage gives two: the maximum above and the minimum below. A
// label in no family gives none, so it is never asked about.
std::vector<Bound> boundsOf(const char* valueLabel) {
    std::vector<Bound> bounds;
    for (const LimitFamily& family : kLimitFamilies) {
        const bool isThreshold = std::ranges::any_of(
            family.thresholds, [&](const char* name) { return sameName(name, valueLabel); });
        if (sameName(family.maximum, valueLabel)) {
            bounds.push_back({family.minimum, true});
            for (const char* threshold : family.thresholds) bounds.push_back({threshold, true});
        } else if (sameName(family.minimum, valueLabel)) {
            bounds.push_back({family.maximum, false});
            for (const char* threshold : family.thresholds) bounds.push_back({threshold, false});
        } else if (isThreshold) {
            bounds.push_back({family.maximum, false});
            bounds.push_back({family.minimum, true});
        }
    }
    return bounds;
}

// Twelve significant digits with 'g' drop trailing zeros, so 3.650 shows as 3.65.
QString plainNumber(double value) {
    return QString::number(value, 'g', 12);
}

// Rows with a number typed in an edit box; an input the row's own check refuses is refused by
// the save, not asked about.
bool comparable(const ParameterRow& row, const QString& text) {
    return row.editor && row.items.empty() && saveWords(row, {text}) && isDecimalNumber(text);
}

QString captionOf(const ControlIndex& main, const ParameterRow& row) {
    return row.place.captionLabel ? main.get<QLabel>(row.place.captionLabel)->text()
                                  : QString::fromUtf8(row.place.tag);
}

}  // namespace

std::span<const LimitFamily> limitFamilies() {
    return kLimitFamilies;
}

QFrame* buildPlausibilityPanel() {
    auto* panel = named<QFrame>(kPanel);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* question = makeValueLabel(kQuestion, "", {.lines = 2});
    question->setWordWrap(true);
    auto* row = new QHBoxLayout(panel);
    row->addWidget(question, 1);
    row->addWidget(makeButton(kConfirm, "仍然保存"));
    row->addWidget(makeButton(kCancel, "不保存"));
    // The panel stays hidden until ask shows it.
    panel->hide();
    return panel;
}

PlausibilityGuard::PlausibilityGuard(MainContext& window, ParameterEngine& engine)
    : QObject(&engine),
      window_(window),
      engine_(engine),
      panel_(window.controls().get<QFrame>(kPanel)),
      question_(window.controls().get<QLabel>(kQuestion)) {
    // Only Value answers are remembered; other answers leave the last read as it was.
    connect(&engine, &ParameterEngine::answered, this,
            [this](const ParameterRow* row, ParameterEngine::Answer answer, const QString& shown) {
                if (answer == ParameterEngine::Answer::Value) remember(row, shown);
            });
    const ControlIndex& main = window.controls();
    connect(main.get<QAbstractButton>(kConfirm), &QAbstractButton::clicked, this,
            &PlausibilityGuard::confirm);
    connect(main.get<QAbstractButton>(kCancel), &QAbstractButton::clicked, this,
            &PlausibilityGuard::cancel);
}

void PlausibilityGuard::remember(const ParameterRow* row, const QString& shown) {
    const QString name = QString::fromUtf8(row->valueLabel);
    // An answer that is not a number drops the entry, so no stale number is compared later.
    if (isDecimalNumber(shown))
        lastRead_.insert(name, parseReal(shown));
    else
        lastRead_.remove(name);
}

QString PlausibilityGuard::editorText(const ParameterRow& row) const {
    return window_.controls().get<QLineEdit>(row.editor)->text();
}

// Combo rows and rows without an editor never ask. A save that matches a planned save in row and
// text passes, since its sequence was already asked about. Otherwise the value is compared with
// the last reads and the planned values. On a conflict, false holds the save while the panel asks,
// and confirm saves it later.
bool PlausibilityGuard::allowsSave(const ParameterRow& row) {
    if (!row.editor || !row.items.empty()) return true;
    const QString text = editorText(row);
    if (!comparable(row, text)) return true;
    const bool asPlanned = std::ranges::any_of(
        planned_, [&](const PlannedSave& save) { return save.row == &row && save.text == text; });
    if (asPlanned) return true;
    const QString found = conflicts(row, parseReal(text), knownValues(planned_));
    if (found.isEmpty()) return true;
    if (refuseWhileAsking()) return false;
    Question question;
    question.row = &row;
    question.text = text;
    ask(std::move(question), found);
    return false;
}

bool PlausibilityGuard::askForSequence(const QString& caption, std::vector<PlannedSave> saves,
                                       std::function<void(bool)> decided) {
    // Returns false only when another question is waiting. Without conflicts the saves become
    // planned and `decided(true)` runs before this returns; otherwise `decided` waits for confirm
    // or cancel.
    if (refuseWhileAsking()) return false;
    const QString found = sequenceConflicts(saves);
    if (found.isEmpty()) {
        planned_ = std::move(saves);
        decided(true);
        return true;
    }
    const QString heading = translated("%1 将写入的值中：", window_.controls()).arg(caption);
    Question question;
    question.sequence = caption;
    question.saves = std::move(saves);
    question.decided = std::move(decided);
    ask(std::move(question), heading + QLatin1Char('\n') + found);
    return true;
}

void PlausibilityGuard::endSequence() {
    planned_.clear();
    // A pending sequence question is dropped without calling its `decided`; a pending row question
    // stays.
    if (!pending_ || pending_->row) return;
    pending_.reset();
    panel_->hide();
}

// One question at a time: the one waiting is named in the error notice.
bool PlausibilityGuard::refuseWhileAsking() {
    if (!pending_) return false;
    const QString waiting =
        pending_->row ? captionOf(window_.controls(), *pending_->row) : pending_->sequence;
    window_.errors().raise(
        translated("%1 仍在等待确认：请先在面板中确认或取消", window_.controls()).arg(waiting));
    return true;
}

// This replaces any pending question, so each caller first checks refuseWhileAsking.
void PlausibilityGuard::ask(Question question, const QString& lines) {
    pending_ = std::move(question);
    question_->setText(lines + QLatin1Char('\n') + translated("仍然保存吗？", window_.controls()));
    panel_->show();
}

// The value asked about goes out; an editor changed since is a new save, asked about anew
// where it passes a limit.
void PlausibilityGuard::confirm() {
    if (!pending_) return;
    panel_->hide();
    // The question is cleared before allowsSave runs below, so allowsSave cannot refuse it as
    // still pending.
    Question question = *std::exchange(pending_, std::nullopt);
    if (!question.row) {
        planned_ = std::move(question.saves);
        question.decided(true);
        return;
    }
    // If the editor still holds the text that was asked about, the save goes out. Otherwise
    // allowsSave judges the new text and may ask again instead of saving.
    if (editorText(*question.row) == question.text || allowsSave(*question.row))
        engine_.save(*question.row);
}

void PlausibilityGuard::cancel() {
    // The panel is hidden even when nothing is pending. Row questions built by allowsSave set no
    // `decided`, so only a sequence is told of the cancel.
    panel_->hide();
    if (!pending_) return;
    Question question = *std::exchange(pending_, std::nullopt);
    if (question.decided) question.decided(false);
}

QHash<QString, PlausibilityGuard::Known> PlausibilityGuard::knownValues(
    const std::vector<PlannedSave>& saves) const {
    QHash<QString, Known> known;
    // Last reads carry index -1. A planned save of the same label replaces that read with its own
    // value and its index in `saves`; for example, the second planned save gets 1.
    for (auto read = lastRead_.constBegin(); read != lastRead_.constEnd(); ++read)
        known.insert(read.key(), {read.value(), -1});
    for (std::size_t i = 0; i < saves.size(); ++i)
        if (comparable(*saves[i].row, saves[i].text))
            known.insert(QString::fromUtf8(saves[i].row->valueLabel),
                         {parseReal(saves[i].text), int(i)});
    return known;
}

// Each pair of planned rows is compared once.
QString PlausibilityGuard::sequenceConflicts(const std::vector<PlannedSave>& saves) const {
    const QHash<QString, Known> known = knownValues(saves);
    QStringList lines;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        if (!comparable(*saves[i].row, saves[i].text)) continue;
        // Save i passes its own index, and conflicts skips planned values with a smaller index.
        // For saves 0 and 1, the pair is therefore checked only from save 0's side.
        const QString found = conflicts(*saves[i].row, parseReal(saves[i].text), known, int(i));
        if (!found.isEmpty()) lines << found;
    }
    return lines.join(QLatin1Char('\n'));
}

// One line for each known value that the saved value would pass.
QString PlausibilityGuard::conflicts(const ParameterRow& row, double value,
                                     const QHash<QString, Known>& known, int plannedAs) const {
    const ControlIndex& main = window_.controls();
    QStringList lines;
    for (const Bound& bound : boundsOf(row.valueLabel)) {
        const auto other = known.constFind(QString::fromUtf8(bound.valueLabel));
        const ParameterRow* otherRow = rowShownBy(bound.valueLabel);
        // Bounds whose value is unknown, or whose label shows no row, are skipped.
        if (other == known.cend() || !otherRow) continue;
        if (other->planned >= 0 && other->planned < plannedAs) continue;
        // Equal values pass. Example: saving a lowest limit of 2.5 V after the highest was read as
        // 2.4 V breaks the upper bound (2.5 > 2.4) and adds a line.
        const bool broken = bound.isLower ? value < other->value : value > other->value;
        if (!broken) continue;
        const bool planned = other->planned >= 0;
        const char* wording = bound.isLower ? (planned ? "%1 %2 %3 低于同时写入的 %4 %5 %3"
                                                       : "%1 %2 %3 低于上次读到的 %4 %5 %3")
                                            : (planned ? "%1 %2 %3 高于同时写入的 %4 %5 %3"
                                                       : "%1 %2 %3 高于上次读到的 %4 %5 %3");
        // The arguments are this row's caption, value and unit, then the other row's caption and
        // value; the saved row's unit stands for both values.
        lines << translated(wording, main)
                     .arg(captionOf(main, row), plainNumber(value),
                          QString::fromUtf8(row.place.unit ? row.place.unit : ""),
                          captionOf(main, *otherRow), plainNumber(other->value));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace bms
