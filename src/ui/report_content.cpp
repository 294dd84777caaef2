#include "ui/report_content.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "controls/control_index.h"
#include "controls/row_caption.h"
#include "core/product.h"
#include "monitor/fault_bits.h"
#include "params/bic_registers.h"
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

constexpr PackLine kPackLines[] = {
    {"总电压标记标签", "总电压标签", ""},
    {"电流标记标签", "电流标签", ""},
    {"预计电量标记标签", "电量标签", ""},
    {"最高单体电压标记标签", "最高单体电压标签", ""},
    {"最低单体电压标记标签", "最低单体电压标签", ""},
    {"最高单体温度标记标签", "最高单体温度标签", "℃"},
    {"最低单体温度标记标签", "最低单体温度标签", "℃"},
};

// The unit a parameter row shows beside its value label; none for a value outside the rows.
QString unitOf(const QLabel& label) {
    for (const std::span<const ParameterRow> table : allParameterTables())
        for (const ParameterRow& row : table)
            if (row.place.unit && label.objectName() == QString::fromUtf8(row.valueLabel))
                return QString::fromUtf8(row.place.unit);
    return {};
}

QString labelText(const ControlIndex& main, const char* name) {
    return main.get<QLabel>(name)->text();
}

std::optional<QStringList> lampNames(const ControlIndex& main, std::optional<quint8> bits) {
    if (!bits) return std::nullopt;
    QStringList names;
    for (std::size_t bit = 0; bit < kFaultBits.size(); ++bit)
        if (*bits & (1u << bit)) names.append(labelText(main, kFaultBits[bit].columnLabel));
    return names;
}

}  // namespace

QString pageTrail(const QWidget* control) {
    QStringList trail;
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
    for (const PackLine& line : kPackLines)
        report.pack.push_back({{},
                               labelText(controls, line.caption),
                               labelText(controls, line.value),
                               QString::fromUtf8(line.unit)});
    const PackReading& pack = main.telemetry().pack();
    report.faults = lampNames(controls, pack.faultBits);
    report.warnings = lampNames(controls, pack.warningBits);
    for (const auto& [bic, cells] : main.telemetry().latestCells()) report.bics.push_back(cells);
    for (const QLabel* label : parameterLabels)
        if (label)
            report.parameters.push_back(
                {pageTrail(label), rowCaption(label), label->text(), unitOf(*label)});
    const std::deque<JournalEntry>& journal = main.journal().entries();
    report.journal.assign(journal.begin(), journal.end());
    return report;
}

}  // namespace bms
