/*
 * Builds and runs the DC meter window: live readings, settings and factory tabs above a read-all
 * bar, plus a RegisterEngine over the meter's tables, which receives the frames routed here
 * through decode. The engine shows most replies itself and calls onReply for tagged rows. Readings
 * refresh the settings-page mirrors and the power; energy halves gather in DcMeterState::pending
 * until both words of a pair are in; range replies keep the raw value that stepping builds on.
 * Sub-total reads and clears run as timed steps on pauses_, and while one runs the module cannot
 * change and totals cannot be saved. The module number and energy values are kept in the
 * DcMeterState the window only references.
 */
#include "modules/dc_meter_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <bit>
#include <cmath>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "modules/indicators.h"
#include "modules/register_engine.h"
#include "monitor/confirmation_code.h"

namespace bms {
namespace {

using namespace dc_meter;

// The live page's values of the selected meter: readings, totals and sub-totals.
constexpr const char* kMeterValues[] = {"电压值标签",
                                        "电流值标签",
                                        "功率值标签",
                                        "正向总电能数值标签",
                                        "反向总电能数值标签",
                                        "正向电能小计1_数值标签",
                                        "反向电能小计1_数值标签",
                                        "正向电能小计2_数值标签",
                                        "反向电能小计2_数值标签"};

// The factory page's controls that write the totals.
constexpr const char* kFactoryControls[] = {"正向总电能编辑框", "保存正向总电能按钮",
                                            "反向总电能编辑框", "保存反向总电能按钮"};

// The number a reading label shows, with its multiplier: "1.235kV" is 1235.
double shownValue(const QString& caption) {
    // The last character is taken as the unit, and the one before it as a multiplier. For
    // "1.235kV": size 7, unitAt 6, caption[5] is 'k', so 1.235 becomes 1235. Captions shorter than
    // two characters skip both checks.
    double value = parseReal(caption);
    const qsizetype unitAt = caption.size() - 1;
    if (unitAt > 0 && caption[unitAt - 1] == u'k') value *= 1e3;
    if (unitAt > 0 && caption[unitAt - 1] == u'M') value *= 1e6;
    return value;
}

// A total typed by the engineer: the fraction word carries the digits after the point as Wh,
// the whole word the digits before it. Nothing for a text that is no finite decimal number, a
// negative one, or one whose whole part does not fit 32 bits.
struct TotalWords {
    QString fraction;
    QString whole;
};

// 4294967295 is 2^32 - 1, the largest whole kWh the whole word can carry.
constexpr std::int64_t kMaxWholeKwh = 4294967295;  // the whole word's 32 bits

// What totalWords takes: a decimal number whose whole part fits its word.
constexpr AcceptedInput kTotalInput{.form = AcceptedInput::Form::Decimal,
                                    .low = 0,
                                    .high = double(kMaxWholeKwh) + 1,
                                    .highExcluded = true,
                                    .unit = "kWh"};

std::optional<TotalWords> totalWords(const QString& text) {
    if (!isDecimalNumber(text) || !std::isfinite(parseReal(text))) return std::nullopt;
    if (parseReal(text) < -0.0000001) return std::nullopt;
    const qsizetype point = text.indexOf(u'.');
    QString wholeText = point < 0 ? text : text.left(point);
    if (wholeText.isEmpty()) wholeText = QStringLiteral("0");
    const std::optional<std::int64_t> whole = parseCheckedInt(wholeText);
    if (!whole || *whole > kMaxWholeKwh) return std::nullopt;
    const QString fractionText =
        point < 0 ? QStringLiteral("0.0") : QStringLiteral("0.") + text.mid(point + 1);
    return TotalWords{floatToHex8(numberToText(parseReal(fractionText) * 1000)),
                      hex8FromDecimal(wholeText)};
}

// The operation text is followed by the address's low six hex digits, so "B4" with address 8 gives
// "B4000008".
QString addressWord(const char* operation, std::uint32_t address) {
    return QLatin1StringView(operation) + hex8(address).right(6);
}

}  // namespace

// The control index is created only after every page and the bar exist. The engine, the read-all
// binding and the connect calls that follow all find controls through it.
DcMeterWindow::DcMeterWindow(MainContext& main, DcMeterState& state, QWidget* parent)
    : QWidget(parent), main_(main), state_(state) {
    setWindowTitle(QStringLiteral("直流电能表信息"));
    auto* tabs = makeTabs("选择夹1", {});
    tabs->addTab(buildLivePage(), QStringLiteral("实时数据"));
    tabs->addTab(buildSettingsPage(), QStringLiteral("参数设置"));
    tabs->addTab(buildFactoryPage(), QStringLiteral("出厂设置"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));

    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, channels(), registers());
    engine_->setModuleNumber(state_.moduleNumber);
    bindReadAllBar(main, *controls_, [engine = engine_.get()] { return engine->readAllSteps(); });
    // The bar reads the page shown and says which pages it read.
    controls_->get<ReadAllBar>(kReadAllStem)->setScope(tabs);
    engine_->setReplyHook(
        [this](const RegisterRow& row, const CanFrame& frame) { onReply(row, frame); });
    connectLivePage();
    connectSettingsPage();

    // Each age counts ticks of about one second since its last reading; showReading sets it back
    // to 0, and automaticZero refuses once it passes kFreshReadingSeconds.
    connect(&ageTimer_, &PeriodTimer::tick, this, [this] {
        ++voltageAge_;
        ++currentAge_;
    });
    ageTimer_.setPeriod(1000);
}

DcMeterWindow::~DcMeterWindow() = default;

// Cancelling pauses_ stops any sub-total step from sending after the window closes, and a period
// of 0 stops the age count until the next window sets it again.
void DcMeterWindow::closeEvent(QCloseEvent* event) {
    // The engineer must know that the baseline was not written.
    if (clearing_) engine_->raiseError();
    clearing_ = false;
    pauses_.cancel();
    ageTimer_.setPeriod(0);
    QWidget::closeEvent(event);
}

// Row 0 selects the module, rows 1 to 3 hold the readings, and the totals and then the sub-totals
// follow from row 4, each line one table row.
QWidget* DcMeterWindow::buildLivePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(makeLabel("标签2", "读取的模块编号"), 0, 0);
    grid->addWidget(makeButton("上一个编号按钮", "<"), 0, 1);
    grid->addWidget(makeLabel("模块编号显示标签", "0"), 0, 2);
    grid->addWidget(makeButton("下一个模块编号按钮", ">"), 0, 3);

    const char* const readings[][2] = {
        {"电压标签", "电压"}, {"电流标签", "电流"}, {"功率标签", "功率"}};
    const char* const values[] = {"电压值标签", "电流值标签", "功率值标签"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(makeLabel(readings[i][0], readings[i][1]), 1 + i, 0);
        grid->addWidget(makeLabel(values[i], "*"), 1 + i, 1, 1, 2);
    }
    grid->addWidget(makeButton("读取实时电压电流按钮", "Read"), 1, 3);

    int line = 4;
    for (const TotalRow& total : totals()) {
        grid->addWidget(makeLabel(total.title, total.titleCaption), line, 0);
        grid->addWidget(makeLabel(total.valueLabel, "*"), line, 1);
        grid->addWidget(makeLabel(total.unit, "kWh"), line, 2);
        grid->addWidget(makeButton(total.readButton, "Read"), line, 3);
        auto* edit = makeEdit(total.edit, "0");
        auto* save = makeButton(total.saveButton, "Save");
        // The total edits and saves start hidden; the factory page's check box shows them through
        // kFactoryControls.
        edit->setVisible(false);
        save->setVisible(false);
        grid->addWidget(edit, line, 4);
        grid->addWidget(save, line, 5);
        ++line;
    }
    for (const SubTotalRow& row : subTotals()) {
        grid->addWidget(makeLabel(row.title, row.titleCaption), line, 0);
        grid->addWidget(makeLabel(row.valueLabel, "*"), line, 1);
        grid->addWidget(makeLabel(row.unit, "kWh"), line, 2);
        grid->addWidget(makeButton(row.readButton, "Read"), line, 3);
        grid->addWidget(makeEdit(row.confirmation), line, 4);
        auto* hint = makeLabel(row.hint, "");
        // The hint names the code that clearSubTotal compares against the confirmation box.
        hint->setText(QStringLiteral("输入") + ConfirmationCode + QStringLiteral("确认"));
        grid->addWidget(hint, line, 5);
        grid->addWidget(makeButton(row.clearButton, "Clear"), line, 6);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(line, 1);
    return page;
}

QWidget* DcMeterWindow::buildFactoryPage() {
    auto* page = new QWidget;
    auto* group = makeGroup("分组框4", "出厂标定");
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(makeCheck("更改出厂参数选择框", "更改出厂参数"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

void DcMeterWindow::connectLivePage() {
    const ControlIndex& c = *controls_;
    // The arrows clamp to 0 through kModules - 1, so the first and last modules stay selected at
    // the ends.
    c.get<QLabel>("模块编号显示标签")->setText(QString::number(state_.moduleNumber));
    connect(c.get<QPushButton>("上一个编号按钮"), &QPushButton::clicked, this,
            [this] { selectModule(std::max(state_.moduleNumber - 1, 0)); });
    connect(c.get<QPushButton>("下一个模块编号按钮"), &QPushButton::clicked, this, [this] {
        selectModule(std::min(state_.moduleNumber + 1, DcMeterState::kModules - 1));
    });
    // The engine sends the two reads; the power waits for both.
    connect(c.get<QPushButton>("读取实时电压电流按钮"), &QPushButton::clicked, this,
            [this] { controls_->get<QLabel>("功率值标签")->setText(WaitText); });
    // total is an element of the static table, so capturing it by reference keeps it valid for as
    // long as the connection exists.
    for (const TotalRow& total : totals()) {
        setInputHint(c.widget(QString::fromUtf8(total.edit)), kTotalInput,
                     displayLanguage(main_.controls()));
        connect(c.get<QPushButton>(total.readButton), &QPushButton::clicked, this,
                [this, &total] { readPair(pairOf(total.direction)); });
        connect(c.get<QPushButton>(total.saveButton), &QPushButton::clicked, this,
                [this, &total] { saveTotal(total); });
    }
    for (const SubTotalRow& row : subTotals()) {
        connect(c.get<QPushButton>(row.readButton), &QPushButton::clicked, this,
                [this, &row] { readSubTotal(row); });
        connect(c.get<QPushButton>(row.clearButton), &QPushButton::clicked, this,
                [this, &row] { clearSubTotal(row); });
    }
    connect(c.get<QCheckBox>("更改出厂参数选择框"), &QCheckBox::clicked, this, [this](bool on) {
        for (const char* name : kFactoryControls)
            controls_->widget(QString::fromUtf8(name))->setVisible(on);
    });
}

void DcMeterWindow::decode(const CanFrame& frame) {
    engine_->decode(frame);
}

// Range replies keep the raw, unscaled float and mark it known, so stepRange can build on it; the
// range saves clear the flag again, so a step must wait for a fresh read.
void DcMeterWindow::onReply(const RegisterRow& row, const CanFrame& frame) {
    switch (row.tag) {
        case Voltage:
        case Current:
            showReading(row, frame);
            break;
        case EnergyHalf:
            takeEnergyHalf(row, frame);
            break;
        case CurrentRange:
            state_.currentRangeRaw = hexToFloat(frame.word2);
            state_.currentRangeKnown = true;
            break;
        case VoltageRange:
            state_.voltageRangeRaw = hexToFloat(frame.word2);
            state_.voltageRangeKnown = true;
            break;
        default:
            break;
    }
}

// The engine has shown the reading and flashed its label; the settings page mirrors it.
void DcMeterWindow::showReading(const RegisterRow& row, const CanFrame& frame) {
    // The value and its age feed automaticZero. A mirror reads, for example, "实时电压" + "12.3" +
    // "V_#" + the module number, and takes the live label's background, or white without one.
    const bool voltage = row.tag == Voltage;
    const float value = hexToFloat(frame.word2);
    (voltage ? state_.lastVoltage : state_.lastCurrent) = value;
    (voltage ? voltageAge_ : currentAge_) = 0;
    auto* mirror =
        controls_->get<QLabel>(voltage ? "微调界面实时电压标签" : "微调界面实时电流标签");
    mirror->setText(translated(voltage ? "实时电压" : "实时电流", main_.controls()) +
                    formatScaled(value) +
                    (voltage ? QStringLiteral("V_#") : QStringLiteral("A_#")) +
                    QString::number(state_.moduleNumber));
    setBackground(mirror,
                  colourOf(engine_->label(row), ColourRole::Background).value_or(colour::White));
    updatePower();
    // The power label flashes only on the current reply, so one read of both flashes it once.
    if (!voltage) refreshFlash(controls_->get<QLabel>("功率值标签"), Flash::FormA);
}

// The power is computed from the shown readings, multipliers included.
void DcMeterWindow::updatePower() {
    // The labels' multipliers count: "1.2kV" and "3A" give 1200 × 3 = 3600.
    const double power = shownValue(controls_->get<QLabel>("电压值标签")->text()) *
                         shownValue(controls_->get<QLabel>("电流值标签")->text());
    controls_->get<QLabel>("功率值标签")->setText(formatScaled(power) + u'W');
}

void DcMeterWindow::takeEnergyHalf(const RegisterRow& row, const CanFrame& frame) {
    // The address gives the pair: 28 → (28 - 8) / 8 = 2, so its halves collect in pending[2], the
    // fraction from the Single row and the whole from the Word32 row.
    const int pair = int((row.address - kFirstEnergyAddress) / kPairStride);
    EnergyHalves& halves = state_.pending[pair];
    if (row.kind == ValueKind::Single) {
        halves.fractionWh = hexToFloat(frame.word2);
        halves.fractionSeen = true;
    } else {
        halves.whole = std::uint32_t(hexToInt(frame.word2));
        halves.wholeSeen = true;
    }
    // Nothing shows until both halves of this pair have arrived.
    if (!halves.complete()) return;

    QLabel* label = engine_->label(row);
    // Pairs 0 and 1 are totals: the halves move into the stored total, pending is cleared for the
    // next read, and the kWh shows with three decimals.
    if (pair < 2) {
        DcMeterState::Total& total = state_.totals[pair];
        total.halves = halves;
        total.known = true;
        halves.clear();
        label->setText(formatDecimal(total.halves.kwh(), 3));
        return;
    }
    // A baseline waits for its direction's total.
    const DcMeterState::Total& total = state_.total(subTotals()[pair - 2].direction);
    // A complete baseline stays pending when its total is unknown, and the label is left as it
    // was.
    if (!total.known) return;
    const double baseline = halves.kwh();
    halves.clear();
    // The sub-total is total minus baseline, for example 120.5 - 100.25 = 20.250 kWh.
    label->setText(formatDecimal(total.halves.kwh() - baseline, 3));
}

void DcMeterWindow::selectModule(int number) {
    // A running sequence reads the selected module, so switching now would mix two meters.
    if (pauses_.running()) {
        engine_->raiseError();
        return;
    }
    // Energy halves and totals belong to one meter, so a new module forgets them and puts the
    // no-value text on every value label.
    if (number != state_.moduleNumber) {
        state_.forgetEnergy();
        for (const char* name : kMeterValues) controls_->get<QLabel>(name)->setText(kNoValueText);
    }
    state_.moduleNumber = number;
    engine_->setModuleNumber(number);
    controls_->get<QLabel>("模块编号显示标签")->setText(QString::number(number));
}

// A half left from an earlier, incomplete read must not pair with a half of this one.
void DcMeterWindow::readPair(int pair) {
    state_.pending[pair].clear();
    // Pair 1 reads addresses 16 and 20; every Readings row at those two addresses is sent.
    const std::uint32_t lower = lowerAddress(pair);
    for (const RegisterRow& row : registers())
        if (row.channel == Readings && (row.address == lower || row.address == lower + 4))
            engine_->read(row);
}

void DcMeterWindow::saveTotal(const TotalRow& total) {
    if (pauses_.running()) {
        engine_->raiseError();
        return;
    }
    auto* edit = controls_->get<QLineEdit>(total.edit);
    const std::optional<TotalWords> words = totalWords(edit->text());
    if (!words) {
        refuse(total.title, edit);
        return;
    }
    // The fraction word goes to the lower address and the whole word to the address four above it,
    // matching energyHalf. The label waits for a later read, since nothing is read back here.
    const std::uint32_t lower = lowerAddress(pairOf(total.direction));
    engine_->send(Readings, addressWord("B4", lower), words->fraction);
    engine_->send(Readings, addressWord("B4", lower + 4), words->whole);
    controls_->get<QLabel>(total.valueLabel)->setText(WaitText);
}

// The total first, then after a pause the baseline; the sub-total shows once both are in.
void DcMeterWindow::readSubTotal(const SubTotalRow& row) {
    auto* label = controls_->get<QLabel>(row.valueLabel);
    bool started = false;
    // started is held by value in the mutable lambda, so the first call reads the total and asks
    // for a kPauseMs pause, and the second reads the baseline. takeEnergyHalf shows the sub-total
    // only if the total is known by then. start returns false while another sequence runs.
    const bool accepted = pauses_.start([this, &row, label, started]() mutable {
        if (!started) {
            started = true;
            state_.total(row.direction).known = false;
            readPair(pairOf(row.direction));
            label->setText(WaitText);
            return kPauseMs;
        }
        readPair(row.pair);
        return PausedSequence::kFinished;
    });
    if (!accepted) engine_->raiseError();
}

// Stores the current total as the sub-total's baseline. The total is read afresh for the
// selected module; the baseline words are its decoded halves, so the meter gets back exactly
// what it reported. Without a total in time nothing is written.
void DcMeterWindow::clearSubTotal(const SubTotalRow& row) {
    auto* confirmation = controls_->get<QLineEdit>(row.confirmation);
    const bool confirmed = confirmation->text() == ConfirmationCode;
    // The box is emptied whether or not the code matched, so every clear needs the code typed
    // again.
    confirmation->clear();
    if (!confirmed || pauses_.running()) {
        engine_->raiseError();
        return;
    }
    auto* label = controls_->get<QLabel>(row.valueLabel);
    int pauses = 0;
    // clearing_ stays true until a write or a give-up, so closing the window meanwhile reports
    // that no baseline was written.
    clearing_ = true;
    // Each call after the first comes after a kPauseMs pause. The first resets the total and reads
    // it; later calls check for it. pauses reaches kMaxTotalPauses on the last check, so the total
    // gets that many pauses to arrive.
    pauses_.start([this, &row, label, pauses]() mutable {
        DcMeterState::Total& total = state_.total(row.direction);
        if (pauses == 0) {
            // Halves of the baseline read before the clear belong to the old baseline.
            total = {};
            state_.pending[row.pair].clear();
            readPair(pairOf(row.direction));
            label->setText(WaitText);
        } else if (total.known) {
            clearing_ = false;
            const std::uint32_t lower = lowerAddress(row.pair);
            // bit_cast sends the decoded float's own bits, and the whole word goes unchanged, so
            // the new baseline equals the total and the sub-total then reads zero.
            engine_->send(Readings, addressWord("B4", lower),
                          hex8(std::bit_cast<std::uint32_t>(total.halves.fractionWh)));
            engine_->send(Readings, addressWord("B4", lower + 4), hex8(total.halves.whole));
            return PausedSequence::kFinished;
        } else if (pauses == kMaxTotalPauses) {
            clearing_ = false;
            engine_->raiseError();
            label->setText(kNoValueText);
            return PausedSequence::kFinished;
        }
        ++pauses;
        return kPauseMs;
    });
}

// The factory makes a window when one is opened; frames routed to the slot reach the open window,
// and while no DC meter window is found they are dropped.
void installDcMeterWindow(MainContext& main, DcMeterState& state) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::DcMeter,
                       [&main, &state] { return new DcMeterWindow(main, state); });
    main.router().setDecoder(DecoderSlot::DcMeter, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<DcMeterWindow*>(windows.find(WindowId::DcMeter)))
            window->decode(frame);
    });
}

}  // namespace bms
