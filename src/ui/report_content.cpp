/*
 * Collects a ReportContent from what the main window shows now: header facts from fixed labels,
 * the pack lines with their staleness, lamp names from the latest fault and warning bits, each
 * BIC's latest cells, then one ReportValue per parameter label. Labels that show a state word
 * instead of a number go through shownValue, which puts the word in the report's language and
 * drops the unit. pageTrail names a control's page by walking up its parents through nested tab
 * widgets.
 */
#include "ui/report_content.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "controls/control_index.h"
#include "controls/live_values.h"
#include "controls/row_caption.h"
#include "controls/run_time_texts.h"
#include "core/product.h"
#include "monitor/fault_bits.h"
#include "params/bic_channels.h"
#include "params/bic_registers.h"
#include "params/charging_module.h"
#include "params/parameter_row.h"
#include "ui/main_window.h"

namespace bms {
namespace {

// The pack now, as page "运行信息" shows it: caption label, value label, unit beside it.
struct PackLine {
    const char* caption;
    const char* value;
    const char* unit;
};

// Five lines carry an empty unit, so their ReportValue::unit stays empty; only the two temperature
// lines add ℃.
constexpr PackLine kPackLines[] = {
    {"总电压标记标签", "总电压标签", ""},
    {"电流标记标签", "电流标签", ""},
    {"预计电量标记标签", "电量标签", ""},
    {"最高单体电压标记标签", "最高单体电压标签", ""},
    {"最低单体电压标记标签", "最低单体电压标签", ""},
    {"最高单体温度标记标签", "最高单体温度标签", "℃"},
    {"最低单体温度标记标签", "最低单体温度标签", "℃"},
};

// The unit a parameter row or a charging module reading shows beside its value label; none for
// other values.
QString unitOf(const QLabel& label) {
    // Every parameter table is searched before the charging readings, and the first object name
    // match that has a unit wins; a match whose unit is null is passed over. A label found nowhere
    // gets an empty unit.
    for (const std::span<const ParameterRow> table : allParameterTables())
        for (const ParameterRow& row : table)
            if (row.place.unit && label.objectName() == QString::fromUtf8(row.valueLabel))
                return QString::fromUtf8(row.place.unit);
    for (const ChargingReading* reading : kChargingReadings)
        if (reading->unit && label.objectName() == QString::fromUtf8(reading->label))
            return QString::fromUtf8(reading->unit);
    return {};
}

// What a label shows instead of a value, and how the report says it.
struct StateWord {
    const char* shown;
    const char* chinese;
    const char* english;
};

// Both "*" and "Wait" mean not read, and the English and Chinese forms of no answer both map, so
// the label's display language does not matter.
constexpr StateWord kStateWords[] = {
    {"*", "未读取", "not read"},          {"Wait", "未读取", "not read"},
    {"No answer", "无应答", "no answer"}, {"无应答", "无应答", "no answer"},
    {"Error", "已拒绝", "refused"},       {"Done", "已写入，未再读取", "written, not read since"},
};

// A value as the report prints it: a label that shows no value is said in words, without a
// unit.
ReportValue shownValue(QString page, QString caption, const QString& value, const QString& unit,
                       Language language) {
    // Matches on the trimmed text, case-sensitive: " Wait " gives "not read" in English with unit
    // and age left empty; any other text is kept as shown, with its unit.
    for (const StateWord& word : kStateWords)
        if (value.trimmed() == QString::fromUtf8(word.shown))
            return {std::move(page),
                    std::move(caption),
                    QString::fromUtf8(language == Language::Chinese ? word.chinese : word.english),
                    {},
                    {}};
    return {std::move(page), std::move(caption), value, unit, {}};
}

// A channel mask as the state boxes show what the BIC reported: the mask's hex word and the
// channels it masks.
QString maskText(const ControlIndex& main, const MaskControls& mask, Language language) {
    const ChannelRow& channels = mask.channels;
    quint32 bits = 0;
    QStringList masked;
    // An unchecked state box means the channel is masked, and channel n sets bit n−1. With used 4
    // and boxes 2 and 4 unchecked, bits is 0xa and masked holds 2 and 4; a quint32 holds at most
    // 32 channels.
    for (int channel = 1; channel <= channels.used; ++channel) {
        if (main.get<QCheckBox>(channelBoxName(channels.stateBox, channel))->isChecked()) continue;
        bits |= 1u << (channel - 1);
        masked.append(QString::number(channel));
    }
    const bool chinese = language == Language::Chinese;
    // The hex word is zero-padded to maskDigits: with maskDigits 4 the example above prints
    // "0x000a (channels 2, 4 masked)".
    const QString word =
        QStringLiteral("0x%1").arg(bits, channels.maskDigits, 16, QLatin1Char('0'));
    if (masked.isEmpty())
        return word + (chinese ? QStringLiteral("（无屏蔽通道）")
                               : QStringLiteral(" (no channel masked)"));
    return word +
           (chinese ? QStringLiteral("（屏蔽通道 %1）") : QStringLiteral(" (channels %1 masked)"))
               .arg(masked.join(QStringLiteral(", ")));
}

// A parameter row as the report prints it; a mask's label says only that its read was done,
// the state boxes hold the mask.
ReportValue parameterValue(const ControlIndex& main, const QLabel& label, Language language) {
    ReportValue value =
        shownValue(pageTrail(&label), rowCaption(&label), label.text(), unitOf(label), language);
    // shownValue has already turned a mask status "Done" into "written, not read since" with no
    // unit; for the voltage and temperature masks that wording is replaced by the mask read from
    // the state boxes.
    for (const MaskControls* mask : {&kVoltageMask, &kTemperatureMask})
        if (label.objectName() == QString::fromUtf8(mask->status) && label.text() == u"Done")
            value.value = maskText(main, *mask, language);
    return value;
}

QString labelText(const ControlIndex& main, const char* name) {
    return main.get<QLabel>(name)->text();
}

std::optional<QStringList> lampNames(const ControlIndex& main, std::optional<quint8> bits) {
    // No bits means no frame has arrived yet and gives nullopt, unlike the empty list of a frame
    // with no bit set; bit k adds the text of kFaultBits[k]'s column label.
    if (!bits) return std::nullopt;
    QStringList names;
    for (std::size_t bit = 0; bit < kFaultBits.size(); ++bit)
        if (*bits & (1u << bit)) names.append(labelText(main, kFaultBits[bit].columnLabel));
    return names;
}

}  // namespace

QString pageTrail(const QWidget* control) {
    QStringList trail;
    // A QTabWidget keeps its pages in a QStackedWidget, so a widget whose parent is a stack owned
    // by tabs is a tab page; prepending puts the outermost tab first, and the main window's tabs
    // 总选择夹 are skipped.
    for (const QWidget* child = control; child && child->parentWidget();
         child = child->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(child->parentWidget());
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || tabs->objectName() == u"总选择夹") continue;
        trail.prepend(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(child))));
    }
    return trail.join(QStringLiteral(" › "));
}

ReportContent gatherReport(MainWindow& main, Language language,
                           const QList<QPointer<QLabel>>& parameterLabels) {
    const ControlIndex& controls = main.controls();
    ReportContent report;
    report.language = language;
    report.time = QDateTime::currentDateTimeUtc();
    report.bmcNumber = controls.get<QLineEdit>("BMC编号编辑框")->text().trimmed();
    report.bmcFirmware = labelText(controls, "BMC主机版本显示");
    report.bicFirmware = labelText(controls, kFirmwareVersion.value);
    report.toolVersion = product::versionLine();
    const LiveValues& live = main.liveValues();
    for (const PackLine& line : kPackLines) {
        ReportValue value =
            shownValue({}, labelText(controls, line.caption), labelText(controls, line.value),
                       QString::fromUtf8(line.unit), language);
        value.age = live.staleText(controls.widget(QString::fromUtf8(line.value)), language);
        report.pack.push_back(value);
    }
    const PackReading& pack = main.telemetry().pack();
    report.faults = lampNames(controls, pack.faultBits);
    report.warnings = lampNames(controls, pack.warningBits);
    // The first fault lamp's age stands for all lamps, so kFaultBits must not be empty.
    report.lampsAge =
        live.staleText(controls.widget(QString::fromUtf8(kFaultBits[0].faultLamp)), language);
    const qint64 now = main.liveValueRules().nowMs();
    for (const auto& [bic, cells] : main.telemetry().latestCells()) {
        report.bics.push_back(cells);
        // at() needs a time for every BIC in latestCells or it throws; an age is only recorded
        // when stale, and ageMs / 1000 truncates, so 2500 ms reads "2 s".
        const qint64 ageMs = now - main.telemetry().latestCellsAtMs().at(bic);
        if (live.isStale(ageMs, LivePoll::Link))
            report.cellsAge[bic] = translated("Not refreshed for %1 s", language).arg(ageMs / 1000);
    }
    // A QPointer turns null once its label is deleted, and such rows are skipped, so parameters
    // can be shorter than parameterLabels.
    for (const QLabel* label : parameterLabels)
        if (label) report.parameters.push_back(parameterValue(controls, *label, language));
    const std::deque<JournalEntry>& journal = main.journal().entries();
    report.journal.assign(journal.begin(), journal.end());
    return report;
}

}  // namespace bms
