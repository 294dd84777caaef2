#include "params/plausibility.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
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

constexpr LimitFamily kLimitFamilies[] = {
    {"最高极限电压显示标签", "最低极限电压显示标签", kCellVoltageThresholds},
    {"极限高温保护显示标签", "极限低温保护显示标签", kTemperatureThresholds},
};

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

QString plainNumber(double value) {
    return QString::number(value, 'g', 12);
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
    panel->hide();
    return panel;
}

PlausibilityGuard::PlausibilityGuard(MainContext& window, ParameterEngine& engine)
    : QObject(&engine),
      window_(window),
      engine_(engine),
      panel_(window.controls().get<QFrame>(kPanel)),
      question_(window.controls().get<QLabel>(kQuestion)) {
    connect(&engine, &ParameterEngine::answered, this,
            [this](const ParameterRow* row, ParameterEngine::Answer answer, const QString& shown) {
                if (answer == ParameterEngine::Answer::Value) remember(row, shown);
            });
    const ControlIndex& main = window.controls();
    connect(main.get<QAbstractButton>(kConfirm), &QAbstractButton::clicked, this, [this] {
        panel_->hide();
        if (const ParameterRow* row = std::exchange(pending_, nullptr)) engine_.save(*row);
    });
    connect(main.get<QAbstractButton>(kCancel), &QAbstractButton::clicked, this, [this] {
        panel_->hide();
        pending_ = nullptr;
    });
}

void PlausibilityGuard::remember(const ParameterRow* row, const QString& shown) {
    const QString name = QString::fromUtf8(row->valueLabel);
    if (isDecimalNumber(shown))
        lastRead_.insert(name, parseReal(shown));
    else
        lastRead_.remove(name);
}

bool PlausibilityGuard::allowsSave(const ParameterRow& row) {
    if (!row.editor || !row.items.empty()) return true;
    const QString text = window_.controls().get<QLineEdit>(row.editor)->text();
    // An input the row's own check refuses is refused by the save, not asked about.
    if (!saveWords(row, {text}) || !isDecimalNumber(text)) return true;
    const QString found = conflicts(row, parseReal(text));
    if (found.isEmpty()) return true;
    pending_ = &row;
    question_->setText(found + QLatin1Char('\n') + translated("仍然保存吗？", window_.controls()));
    panel_->show();
    return false;
}

// One line for each row last read with a value that the saved value would pass.
QString PlausibilityGuard::conflicts(const ParameterRow& row, double value) const {
    const ControlIndex& main = window_.controls();
    const auto caption = [&main](const ParameterRow& of) {
        return of.place.captionLabel ? main.get<QLabel>(of.place.captionLabel)->text()
                                     : QString::fromUtf8(of.place.tag);
    };
    QStringList lines;
    for (const Bound& bound : boundsOf(row.valueLabel)) {
        const auto other = lastRead_.constFind(QString::fromUtf8(bound.valueLabel));
        const ParameterRow* otherRow = rowShownBy(bound.valueLabel);
        if (other == lastRead_.cend() || !otherRow) continue;
        const bool broken = bound.isLower ? value < *other : value > *other;
        if (!broken) continue;
        const char* wording =
            bound.isLower ? "%1 %2 %3 低于上次读到的 %4 %5 %3" : "%1 %2 %3 高于上次读到的 %4 %5 %3";
        lines << translated(wording, main)
                     .arg(caption(row), plainNumber(value),
                          QString::fromUtf8(row.place.unit ? row.place.unit : ""),
                          caption(*otherRow), plainNumber(*other));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace bms
