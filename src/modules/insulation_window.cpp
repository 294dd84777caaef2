/*
 * Builds and drives the leakage monitor window. The top area holds two leakage lamps, a data
 * indicator, the sensor type, the measured value and the firmware row, with two tabs and a
 * read-all bar below it. Residual-current rows are read and written through a RegisterEngine,
 * except the Hall rating save, which is scaled here before it is written. decode passes each frame
 * to the engine, and the reading frame also fills the top labels and sets flags in the
 * InsulationState. The lamp timer turns those flags into colours and clears each flag once it has
 * been shown.
 */
#include "modules/insulation_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "modules/input_rule.h"
#include "modules/power_device_rows.h"
#include "modules/register_engine.h"
#include "modules/register_form.h"

namespace bms {
namespace {

// The module stores the Hall transformer's rating divided by its 5 V output.
constexpr double kHallOutputVolts = 5;

// Every row of this window shares this single channel.
constexpr RegisterChannel kInsulationChannels[] = {{"09A0FB02", "09A1FB03"}};

// Each threshold is a block-2 single shown with one decimal and accepts only values above 0.
constexpr RegisterRow threshold(const char* title, const char* caption, const char* unit,
                                const char* label, const char* read, const char* edit,
                                const char* save, std::uint32_t address) {
    return {.valueLabel = label,
            .readButton = read,
            .saveButton = save,
            .editor = edit,
            .block = 2,
            .address = address,
            .kind = ValueKind::Single,
            .rule = rule::above(0),
            .format = show::fixed(1),
            .title = title,
            .titleCaption = caption,
            .unit = unit,
            .unitCaption = "mA"};
}

constexpr RegisterRow hallRating() {
    // The Hall rating has no save button in its row description, because the window builds that
    // button itself and connects it to saveHallRating, which scales the value before writing.
    RegisterRow row =
        threshold("霍尔互感器规格标题标签", "霍尔互感器规格", "标签1", "霍尔互感器规格数值显示标签",
                  "读取霍尔互感器规格按钮", "霍尔互感器规格设置编辑框", nullptr, 0);
    // The display carries kHallOutputVolts, matching the division by it that saveHallRating
    // applies before writing.
    row.format = show::fixed(1, kHallOutputVolts);
    return row;
}

// Code elsewhere finds rows by position: row 0 (firmware) is laid out in the top area and row 1 is
// the Hall rating used by saveHallRating. This order must not change.
constexpr RegisterRow kInsulationRows[] = {
    device_rows::firmware("固件版本数值显示标签", "读取固件版本值按钮"),
    hallRating(),
    threshold("漏电预警值标题标签", "漏电预警值", "标签2", "漏电预警值数值标签",
              "读取漏电预警值按钮", "漏电预警值设置编辑框", "保存漏电预警值按钮", 4),
    threshold("漏电保护值标题标签", "漏电保护值", "标签3", "漏电保护值数值标签",
              "读取漏电保护值按钮", "漏电保护值设置编辑框", "保存漏电保护值按钮", 8),
};

// A frame with this id goes to showReading as well as to the engine.
constexpr QLatin1StringView kReadingId{"09A0FB00"};

// The insulation-resistance page: the same rows, no frames behind them.
struct InertRow {
    const char* title;
    const char* caption;
    const char* unit;
    const char* unitCaption;
    const char* value;
    const char* read;
    const char* edit;
    const char* save;
};

// These rows have no address, kind or rule, and none of their buttons is connected, so the page
// only displays them.
constexpr InertRow kInertRows[] = {
    {"霍尔互感器规格标题标签2", "介入电阻", "标签7", "Ohm", "霍尔互感器规格数值显示标签2",
     "读取霍尔互感器规格按钮2", "霍尔互感器规格设置编辑框2", "保存霍尔互感器规格按钮2"},
    {"霍尔互感器规格标题标签1", "注入测试电压", "标签6", "V", "霍尔互感器规格数值显示标签1",
     "读取霍尔互感器规格按钮1", "霍尔互感器规格设置编辑框1", "保存霍尔互感器规格按钮1"},
    {"漏电预警值标题标签1", "绝缘预警值", "标签5", "Ohm", "漏电预警值数值标签1",
     "读取漏电预警值按钮1", "漏电预警值设置编辑框1", "保存漏电预警值按钮1"},
    {"漏电保护值标题标签1", "绝缘保护值", "标签4", "Ohm", "漏电保护值数值标签1",
     "读取漏电保护值按钮1", "漏电保护值设置编辑框1", "保存漏电保护值按钮1"},
};

}  // namespace

InsulationWindow::InsulationWindow(MainContext& main, InsulationState& state, QWidget* parent)
    : QWidget(parent), main_(main), state_(state) {
    setWindowTitle(QStringLiteral("绝缘监测模块调试"));
    auto* tabs = makeTabs("选择夹1", {});
    tabs->addTab(buildResidualCurrentPage(), QStringLiteral("剩余电流型模块设置"));
    tabs->addTab(buildResistancePage(), QStringLiteral("绝缘电阻型模块设置"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTopArea());
    layout->addWidget(tabs, 1);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));

    // Created after the top area and both pages exist; every get<> lookup that follows goes
    // through it.
    controls_ = std::make_unique<ControlIndex>(this);
    engine_ =
        std::make_unique<RegisterEngine>(main, *controls_, kInsulationChannels, kInsulationRows);
    bindReadAllBar(main, *controls_, [engine = engine_.get()] { return engine->readAllSteps(); });
    connect(controls_->get<QPushButton>("读取按钮"), &QPushButton::clicked, this,
            &InsulationWindow::startReadings);
    connect(controls_->get<QPushButton>("保存霍尔互感器规格按钮"), &QPushButton::clicked, this,
            &InsulationWindow::saveHallRating);
    connect(&lampTimer_, &PeriodTimer::tick, this, &InsulationWindow::updateLamps);
    // updateLamps flips lampPhase at each 250 ms tick, so the leakage lamps change at most every
    // 500 ms.
    lampTimer_.setPeriod(kLampPeriodMs);
}

InsulationWindow::~InsulationWindow() = default;

QWidget* InsulationWindow::buildTopArea() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->addWidget(makeLamp("严重漏电指示灯"), 0, 0);
    grid->addWidget(makeLabel("严重漏电标题标签", "严重漏电或故障"), 0, 1);
    grid->addWidget(makeLamp("一般漏电指示灯"), 1, 0);
    grid->addWidget(makeLabel("一般漏电标题标签", "一般漏电"), 1, 1);
    grid->addWidget(makeLabel("收到模块数据指示标签", "Module_ACT"), 0, 2);
    grid->addWidget(makeButton("读取按钮", "Start Read"), 1, 2);
    grid->addWidget(makeLabel("传感器类型标题标签", "传感器类型"), 0, 3);
    grid->addWidget(makeLabel("传感器类型值显示标签", "*"), 0, 4);
    grid->addWidget(makeLabel("测量值标题标签", "测量值"), 1, 3);
    grid->addWidget(makeLabel("测量值显示标签", "*"), 1, 4);
    // The firmware row is laid out here, not on a tab, which is why the residual-current page
    // skips it with subspan(1).
    const RegisterRow& firmware = kInsulationRows[0];
    grid->addWidget(makeLabel(firmware.title, firmware.titleCaption), 2, 3);
    grid->addWidget(makeLabel(firmware.valueLabel, "*"), 2, 4);
    grid->addWidget(makeButton(firmware.readButton, "Read"), 2, 5);
    return area;
}

QWidget* InsulationWindow::buildResidualCurrentPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int line = 0;
    for (const RegisterRow& row : std::span(kInsulationRows).subspan(1))
        line = addRegisterRow(grid, line, row);
    // Row 0 is the Hall rating's line; this fills the save column that its row description leaves
    // empty.
    grid->addWidget(makeButton("保存霍尔互感器规格按钮", "Save"), 0, SaveColumn);
    auto* note = named<QPlainTextEdit>("编辑框2");
    note->setReadOnly(true);
    note->setPlainText(
        QStringLiteral("1、设置剩余电流型的模块时，搭配的霍尔互感器必须选用正负12伏供电、正负5V信号"
                       "输出的规格；\r\n"
                       "2、霍尔互感器规格设置：霍尔互感器输出5V时，所对应的电流值，输入并点击保存。"
                       "然后重新读取核对。"));
    // The note spans from column 0 through the save column, below the last register row.
    grid->addWidget(note, line, 0, 1, SaveColumn + 1);
    return page;
}

QWidget* InsulationWindow::buildResistancePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int line = 0;
    for (const InertRow& row : kInertRows) {
        grid->addWidget(makeLabel(row.title, row.caption), line, TitleColumn);
        grid->addWidget(makeLabel(row.value, "*"), line, ValueColumn);
        grid->addWidget(makeLabel(row.unit, row.unitCaption), line, UnitColumn);
        grid->addWidget(makeButton(row.read, "Read"), line, ReadColumn);
        grid->addWidget(makeEdit(row.edit), line, EditorColumn);
        grid->addWidget(makeButton(row.save, "Save"), line, SaveColumn);
        ++line;
    }
    // The stretch below the rows keeps them packed at the top of the page.
    grid->setRowStretch(line, 1);
    return page;
}

void InsulationWindow::startReadings() {
    // Both labels show WaitText until showReading replaces them with the next reading.
    controls_->get<QLabel>("传感器类型值显示标签")->setText(WaitText);
    controls_->get<QLabel>("测量值显示标签")->setText(WaitText);
    main_.gateway().sendCanFrame("09A0FAFF", "FFFFFFFF", "FFFFFFFF");
}

// The rating is stored per volt of the transformer's output; a rating of 0 or less would
// turn the protection off.
void InsulationWindow::saveHallRating() {
    const RegisterRow& rating = kInsulationRows[1];
    auto* edit = controls_->get<QLineEdit>(rating.editor);
    // The raw text is checked against the rule (above 0) before scaling. On failure the error
    // notice names the row's title and nothing is written.
    if (!encodeInput(rating.rule, rating.kind, edit)) {
        main_.errors().raise(refusalDetail(controls_->get<QLabel>(rating.title)->text(), edit,
                                           displayLanguage(main_.controls())));
        return;
    }
    // For example, an entry of 100 is written as 100 / 5 = 20. The quotient is rounded to a float
    // and passed back through text, because floatToHex8 takes text.
    const auto perVolt = float(parseReal(edit->text()) / kHallOutputVolts);
    engine_->write(rating, floatToHex8(numberToText(perVolt)));
}

void InsulationWindow::decode(const CanFrame& frame) {
    if (frame.id == kReadingId) showReading(frame);
    engine_->decode(frame);
    // Every frame passed here marks module data for the indicator, not only the reading frame.
    state_.dataReceived = true;
}

void InsulationWindow::showReading(const CanFrame& frame) {
    // Bit 0 of the flags byte sets general leakage and bit 7 sets severe leakage. A clear bit
    // never clears a flag; only updateLamps does that, after showing it.
    const auto flags = frame.bytes(0, 1);
    if (flags & 0x01) state_.generalLeakage = true;
    if (flags & 0x80) state_.severeLeakage = true;
    // The type byte's text picks the display: "00" shows mA, "01" shows Ohm, and anything else
    // shows no value. The raw code is appended after the translated type name.
    const QString type(frame.byteText(1));
    // Word 2 carries the measured value as a single, shown with one decimal.
    const double value = hexToFloat(frame.word2);
    auto* typeLabel = controls_->get<QLabel>("传感器类型值显示标签");
    auto* valueLabel = controls_->get<QLabel>("测量值显示标签");
    const Language language = displayLanguage(main_.controls());
    if (type == QLatin1StringView("00")) {
        typeLabel->setText(translated("剩余电流型", language) + type);
        valueLabel->setText(formatDecimal(value, 1) + QStringLiteral("mA"));
    } else if (type == QLatin1StringView("01")) {
        typeLabel->setText(translated("绝缘电阻型", language) + type);
        valueLabel->setText(formatDecimal(value, 1) + QStringLiteral("Ohm"));
    } else {
        typeLabel->setText(translated("未定义", language) + type);
        valueLabel->setText(translated("unknown", language));
    }
}

void InsulationWindow::updateLamps() {
    auto* indicator = controls_->widget(QStringLiteral("收到模块数据指示标签"));
    // dataReceived is cleared at every tick, so while frames keep coming the indicator stays green
    // instead of blinking, and it turns white at the first tick after they stop.
    if (state_.dataReceived) {
        state_.dataReceived = false;
        setBackground(indicator, colour::Green);
    } else if (colourOf(indicator, ColourRole::Background) != colour::White) {
        setBackground(indicator, colour::White);
    }
    // On alternate ticks a set flag turns its lamp red and is cleared. A lamp therefore stays red
    // only while readings keep reporting leakage, and turns white at the first update after they
    // stop.
    if (state_.lampPhase) {
        for (auto [lamp, flag] : {std::pair{"严重漏电指示灯", &state_.severeLeakage},
                                  std::pair{"一般漏电指示灯", &state_.generalLeakage}}) {
            QWidget* widget = controls_->widget(QString::fromUtf8(lamp));
            if (*flag) {
                setFill(widget, colour::Red);
                *flag = false;
            } else if (colourOf(widget, ColourRole::Fill) != colour::White) {
                setFill(widget, colour::White);
            }
        }
    }
    // The phase is kept in InsulationState, so it carries over when the window is reopened.
    state_.lampPhase = !state_.lampPhase;
}

QWidget* createInsulationWindow(MainContext& main, InsulationState& state) {
    // The window is created without a parent; the caller decides who owns it.
    return new InsulationWindow(main, state);
}

}  // namespace bms
