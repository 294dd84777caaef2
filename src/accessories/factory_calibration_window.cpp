/*
 * Writes factory calibrations over CAN and runs timed sequences of steps on the main window:
 * single rows, a one-click run of every row, two parameter presets and two pre-calibrations. Each
 * row press or sequence start first passes writeAfterFirstCheck, which holds the first write
 * behind a confirmation panel. Sequences run one step per tick of pauses_, waiting the delay box's
 * value between steps. followWrites links each write started during a step to that step, so a
 * refusal or missing answer reaching decode later still marks it refused. refuseWhileRunning keeps
 * to one sequence or plausibility question at a time.
 */
#include "accessories/factory_calibration_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "accessories/factory_rows.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/input_hint.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/factory_mode.h"
#include "core/frame_log.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/request_tracker.h"
#include "params/parameter_row.h"
#include "params/plausibility.h"

namespace bms {
namespace {

using factory::CalibrationRow;
using factory::ParameterPage;
using factory::PresetValue;

constexpr int kParameterTab = 2;  // "参数标定" of the main window's 总选择夹
// presetDone compares a preset label with this exact text, so showPresetResult must write it
// unchanged; it is not translated, so the check holds in either display language.
const QString kOk = QStringLiteral("OK");
// A preset with a refused step filled only part of its group.
const QString kIncomplete = QStringLiteral("未完成");
// Object names by which controls_ finds widgets; each must match the name given when the widget is
// made in the build methods, or the lookups below find nothing.
constexpr const char* kDelayBox = "操作迟延时间编辑框";
constexpr const char* kBmcPresetLabel = "已经预置BMC模块参数组提示标签";
constexpr const char* kCcmPresetLabel = "已经预置CCM模块参数组提示标签";
constexpr const char* kProgressBar = "sequenceProgressBar";
constexpr const char* kStepLabel = "sequenceStepLabel";
constexpr const char* kFirstWritePanel = "firstWritePanel";
constexpr const char* kFirstWriteLabel = "firstWriteLabel";

// The parameter row a main-window button saves, or nullptr for the calibrations.
const ParameterRow* rowSavedBy(const char* button) {
    // Linear search over every parameter table; rows with no save button are skipped and the first
    // match wins. press and startPreCalibration use it to name a step and to find the editor a
    // save reads.
    for (const std::span<const ParameterRow> table : allParameterTables())
        for (const ParameterRow& row : table)
            if (row.saveButton && qstrcmp(row.saveButton, button) == 0) return &row;
    return nullptr;
}

QLabel* wrappedLabel(const char* name, const char* caption) {
    QLabel* label = makeLabel(name, caption);
    label->setWordWrap(true);
    return label;
}

}  // namespace

FactoryCalibrationWindow::FactoryCalibrationWindow(MainContext& main, FactoryState& state,
                                                   QWidget* parent)
    : QWidget(parent), main_(main), state_(state) {
    setWindowTitle(QStringLiteral("出厂参数标定"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildRows());
    layout->addWidget(buildSequences());
    layout->addWidget(buildFirstWritePanel());
    layout->addStretch(1);

    // The index is made once all three panels are in the window, so each name looked up below
    // already exists as a child.
    controls_ = std::make_unique<ControlIndex>(this);
    const ControlIndex& c = *controls_;
    for (const CalibrationRow& row : factory::calibrationRows())
        connect(c.get<QPushButton>(row.button), &QPushButton::clicked, this, [this, &row] {
            // The row's title names the held write in the panel; the lambda reads the boxes only
            // when it runs, which may be after confirmation.
            writeAfterFirstCheck(controls_->get<QLabel>(row.title)->text(), {&row},
                                 [this, &row] { calibrate(row, typedTexts(row)); });
        });
    connect(c.get<QPushButton>("firstWriteConfirmButton"), &QPushButton::clicked, this,
            &FactoryCalibrationWindow::confirmFirstWrite);
    connect(c.get<QPushButton>("firstWriteCancelButton"), &QPushButton::clicked, this,
            &FactoryCalibrationWindow::cancelFirstWrite);
    // Button name and the member its click starts; stop shares the table, though it starts
    // nothing.
    const std::pair<const char*, void (FactoryCalibrationWindow::*)()> sequences[] = {
        {"一键内部参数标定按钮", &FactoryCalibrationWindow::startOneClick},
        {"预置BMC参数组1按钮", &FactoryCalibrationWindow::startBmcPreset},
        {"预标定BMC模块按钮", &FactoryCalibrationWindow::startBmcPreCalibration},
        {"已预置CCM参数组1按钮1", &FactoryCalibrationWindow::startCcmPreset},
        {"预标定CCM模块按钮", &FactoryCalibrationWindow::startCcmPreCalibration},
        {"stopSequenceButton", &FactoryCalibrationWindow::stop},
    };
    for (const auto& [button, start] : sequences)
        connect(c.get<QPushButton>(button), &QPushButton::clicked, this, start);
    // Connected once, for the life of the window; run clears the step bookkeeping these
    // connections fill.
    followWrites();
}

// The window going away ends a sequence: the sequence is a member, and the question it asked
// in the main window goes with it.
FactoryCalibrationWindow::~FactoryCalibrationWindow() {
    endPlannedSaves();
}

void FactoryCalibrationWindow::closeEvent(QCloseEvent* event) {
    // Closing cancels the running sequence directly, without stop's updates to the step and preset
    // labels.
    pauses_.cancel();
    endPlannedSaves();
    QWidget::closeEvent(event);
}

// The plausibility question of a pre-calibration, and the saves it let through, end with it.
void FactoryCalibrationWindow::endPlannedSaves() {
    askingPlausibility_ = false;
    if (state_.plausibility) state_.plausibility->endSequence();
}

QWidget* FactoryCalibrationWindow::buildRows() {
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->addWidget(makeLabel("已经预置BMC模块参数组提示标签1", "操作间隔延时(mS)"), 0, 0);
    const Language language = displayLanguage(main_.controls());
    // Starts at 500 ms; clampedDelay pulls whatever is typed into the allowed range when a
    // sequence starts.
    auto* delay = makeEdit(kDelayBox, "500");
    setInputHint(delay, {.low = kMinDelayMs, .high = kMaxDelayMs, .unit = "mS"}, language);
    grid->addWidget(delay, 0, 1);
    int line = 1;
    for (const CalibrationRow& row : factory::calibrationRows()) {
        grid->addWidget(makeLabel(row.title, row.titleCaption), line, 0);
        auto* edits = new QGridLayout;
        // BMC number boxes sit side by side in one row (column i); other kinds stack their boxes
        // in one column (row i).
        const bool groups = row.kind == factory::RowKind::BmcNumber;
        for (int i = 0; i < row.editCount(); ++i) {
            auto* edit = makeEdit(row.edits[i], row.initial[i]);
            setInputHint(edit, factory::acceptedInput(row.kind, i), language);
            edits->addWidget(edit, groups ? 0 : i, groups ? i : 0);
        }
        grid->addLayout(edits, line, 1);
        // Starts as "*"; calibrate sets Wait or Error and decode sets Done or Error.
        grid->addWidget(makeLabel(row.responseLabel, "*"), line, 2);
        grid->addWidget(makeButton(row.button, "标定"), line, 3);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    return rows;
}

QWidget* FactoryCalibrationWindow::buildSequences() {
    auto* sequences = new QWidget;
    auto* grid = new QGridLayout(sequences);
    grid->addWidget(makeButton("一键内部参数标定按钮", "一键内部参数标定"), 0, 0, 1, 2);
    grid->addWidget(makeButton("预置BMC参数组1按钮", "预置BMC参数组1"), 1, 0);
    grid->addWidget(makeLabel(kBmcPresetLabel, "*"), 1, 1);
    grid->addWidget(makeButton("预标定BMC模块按钮", "预标定BMC模块"), 2, 0);
    grid->addWidget(
        wrappedLabel("已经预置CCM模块参数组提示标签4", "确保分流器处于无电流状态，并接线正确"), 2,
        1);
    grid->addWidget(makeButton("已预置CCM参数组1按钮1", "预置CCM参数组1"), 3, 0);
    grid->addWidget(makeLabel(kCcmPresetLabel, "*"), 3, 1);
    grid->addWidget(makeButton("预标定CCM模块按钮", "预标定CCM模块"), 4, 0);
    grid->addWidget(
        wrappedLabel("已经预置CCM模块参数组提示标签1", "确保分流器处于无电流状态，并接线正确"), 4,
        1);
    // Where a running sequence stands, and a way to end it.
    auto* progress = named<QProgressBar>(kProgressBar);
    // A range of 0 to 1 at 0 shows an empty bar until run sets the range to its step count.
    progress->setRange(0, 1);
    progress->setValue(0);
    grid->addWidget(progress, 5, 0);
    grid->addWidget(makeButton("stopSequenceButton", "停止"), 5, 1, Qt::AlignLeft);
    grid->addWidget(wrappedLabel(kStepLabel, ""), 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return sequences;
}

// The question before the first write, hidden until a write waits for it.
QWidget* FactoryCalibrationWindow::buildFirstWritePanel() {
    auto* panel = named<QFrame>(kFirstWritePanel);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(panel);
    layout->addWidget(wrappedLabel(kFirstWriteLabel, ""), 0, 0, 1, 3);
    layout->addWidget(makeButton("firstWriteConfirmButton", "写入"), 1, 1);
    layout->addWidget(makeButton("firstWriteCancelButton", "不写入"), 1, 2);
    layout->setColumnStretch(0, 1);
    panel->hide();
    return panel;
}

void FactoryCalibrationWindow::writeAfterFirstCheck(const QString& what,
                                                    std::vector<const CalibrationRow*> rows,
                                                    std::function<void()> write) {
    // A press that writes nothing (a refused input, an unusable prefix) is refused at once.
    const bool writesAny =
        state_.mode.canSend() && std::ranges::any_of(rows, [this](const CalibrationRow* row) {
            return factory::encodeRow(row->kind, typedTexts(*row)).has_value();
        });
    // firstWriteConfirmed_ is only ever set, so after one confirmation every later write in this
    // window goes straight through.
    if (firstWriteConfirmed_ || !writesAny) {
        write();
        return;
    }
    // One question at a time: the waiting one is named, and the new press sends nothing.
    if (heldWrite_) {
        main_.errors().raise(translated("%1 仍在等待确认：请先在面板中确认或取消", main_.controls())
                                 .arg(heldWrite_->what));
        return;
    }
    // texts starts empty; askFirstWrite fills it with the snapshot confirmFirstWrite compares
    // against.
    heldWrite_ = HeldWrite{what, std::move(rows), {}, std::move(write)};
    askFirstWrite();
}

// The values as they will go out, from the texts the boxes hold now.
void FactoryCalibrationWindow::askFirstWrite() {
    const ControlIndex& main = main_.controls();
    HeldWrite& held = *heldWrite_;
    // The snapshot is rebuilt on every ask, so a second ask replaces the one the first ask showed.
    held.texts.clear();
    QStringList lines{translated("第一次写入前，请核对将写入的值：", main)};
    for (const CalibrationRow* row : held.rows) {
        held.texts.push_back(typedTexts(*row));
        lines << valuesAboutToBeWritten(*row, held.texts.back());
    }
    lines << translated("写入吗？", main);
    controls_->get<QLabel>(kFirstWriteLabel)->setText(lines.join(QLatin1Char('\n')));
    controls_->get<QFrame>(kFirstWritePanel)->show();
}

// One line for a row: its title, the value as it is sent, and the fields that still hold the
// window's initial placeholders.
QString FactoryCalibrationWindow::valuesAboutToBeWritten(const CalibrationRow& row,
                                                         const QStringList& texts) const {
    const ControlIndex& main = main_.controls();
    // BMC number parts are joined with no separator ("12","34" gives "1234"), an energy row shows
    // both boxes as "a + b", and any other row shows its first box.
    const QString value = row.kind == factory::RowKind::BmcNumber ? texts.join(QString())
                          : row.kind == factory::RowKind::Energy
                              ? QStringLiteral("%1 + %2").arg(texts.value(0), texts.value(1))
                              : texts.value(0);
    QStringList placeholders;
    for (int i = 0; i < row.editCount(); ++i)
        if (texts.value(i) == QLatin1StringView(row.initial[i])) placeholders << texts.value(i);
    QString line = translated("%1：%2", main).arg(controls_->get<QLabel>(row.title)->text(), value);
    // Every box unchanged gets the short remark; only some unchanged lists their values.
    if (placeholders.size() == row.editCount())
        line += translated("（仍是初始值）", main);
    else if (!placeholders.isEmpty())
        line += translated("（%1 仍是初始值）", main).arg(placeholders.join(QLatin1Char(' ')));
    return line;
}

// A box changed since the question was asked: the question is asked again with what it holds.
void FactoryCalibrationWindow::confirmFirstWrite() {
    // Nothing waits, for example after a cancel: the click does nothing.
    if (!heldWrite_) return;
    for (std::size_t i = 0; i < heldWrite_->rows.size(); ++i) {
        // Any row's boxes differing from the shown snapshot re-asks with the new values instead of
        // writing what the engineer did not see.
        if (typedTexts(*heldWrite_->rows[i]) != heldWrite_->texts[i]) {
            askFirstWrite();
            return;
        }
    }
    controls_->get<QFrame>(kFirstWritePanel)->hide();
    firstWriteConfirmed_ = true;
    // The write is copied out and the held value emptied before it runs, so heldWrite_ is free
    // when the write starts.
    const std::function<void()> write = std::exchange(heldWrite_, std::nullopt)->write;
    write();
}

void FactoryCalibrationWindow::cancelFirstWrite() {
    controls_->get<QFrame>(kFirstWritePanel)->hide();
    heldWrite_.reset();
}

// The texts are in the order of row.edits, which encodeRow, raiseRefusal and
// valuesAboutToBeWritten index by box number.
QStringList FactoryCalibrationWindow::typedTexts(const CalibrationRow& row) const {
    QStringList texts;
    for (int i = 0; i < row.editCount(); ++i)
        texts.append(controls_->get<QLineEdit>(row.edits[i])->text());
    return texts;
}

// Returns true only when a frame was sent without raising the error; the one-click steps use this
// as the step's result.
bool FactoryCalibrationWindow::calibrate(const CalibrationRow& row, const QStringList& texts) {
    auto* label = controls_->get<QLabel>(row.responseLabel);
    const std::optional<factory::FactoryWords> words = factory::encodeRow(row.kind, texts);
    // The unusable prefix is logged first, and only once per run, before any Error label.
    if (!state_.mode.canSend()) reportUnusablePrefix();
    // Encoding is tried even when nothing can be sent, so the error says why: input the row
    // refuses gets the detailed notice, a usable input without a prefix only the error flag.
    if (!words || !state_.mode.canSend()) {
        label->setText(QStringLiteral("Error"));
        if (words)
            main_.gateway().raiseError();
        else
            raiseRefusal(row, texts);
        return false;
    }
    // The CAN id is the factory prefix followed by the row's suffix, as Latin-1 bytes.
    const QByteArray id = (state_.mode.prefix + QLatin1StringView(row.suffix)).toLatin1();
    // The label is registered as waiting before the frame goes out, so decode and followWrites
    // find it when the answer arrives.
    main_.requests().startWrite(label, texts.join(u' '), id, words->word1.toLatin1(),
                                words->word2.toLatin1());
    label->setText(WaitText);
    // A send that raised the error makes the write fail, while an error raised earlier stays up
    // for the status refresh.
    return !raisesError([&] {
        main_.gateway().sendCanFrame(id, words->word1.toLatin1(), words->word2.toLatin1());
    });
}

// The error notice names the row and what its first refused edit box accepts.
void FactoryCalibrationWindow::raiseRefusal(const CalibrationRow& row, const QStringList& texts) {
    // Walks the boxes until one refuses its text, stopping at the last box; with three boxes where
    // box 0 accepts and box 1 refuses, box 1 is named, and if boxes 0 and 1 both accept, box 2 is
    // named.
    int refused = 0;
    while (refused + 1 < row.editCount() &&
           factory::editAccepts(row.kind, refused, texts.value(refused)))
        ++refused;
    main_.errors().raise(refusalDetail(controls_->get<QLabel>(row.title)->text(),
                                       controls_->widget(QString::fromUtf8(row.edits[refused])),
                                       displayLanguage(main_.controls())));
}

// The error flag is only read by the status refresh, so it may be taken down for the call and
// put back: what the call raised shows, and so does what was raised before.
bool FactoryCalibrationWindow::raisesError(const std::function<void()>& call) {
    ErrorState& errors = main_.errors();
    const bool raisedBefore = errors.isRaised();
    errors.clear();
    call();
    const bool raised = errors.isRaised();
    if (raisedBefore) errors.raise();
    // The result says only whether the call raised, whatever the flag was before.
    return raised;
}

// Said once a run, to a monitor that is there to show it.
void FactoryCalibrationWindow::reportUnusablePrefix() {
    FrameLog& log = main_.frameLog();
    // The once-a-run flag is only set when the log is showing, so with no monitor active the
    // report is tried again on the next press.
    if (state_.reportedUnusablePrefix || !log.isActive()) return;
    state_.reportedUnusablePrefix = true;
    const ControlIndex& main = main_.controls();
    log.logReceived(
        state_.mode.enabled
            ? inDisplayLanguage(
                  main, "BMS_Factory.txt 应为6位十六进制数字，而不是“%1”：不发送出厂标定请求",
                  "BMS_Factory.txt must hold six hex digits, not \"%1\": no factory "
                  "request is sent")
                  .arg(state_.mode.refused.left(40))
            : inDisplayLanguage(main, "程序目录中没有 BMS_Factory.txt：不发送出厂标定请求",
                                "No BMS_Factory.txt beside the program: no factory request is "
                                "sent"));
}

// Any status other than AA is a refusal: "Error" and the error notice.
void FactoryCalibrationWindow::decode(const CanFrame& frame) {
    // Frames whose id belongs to no calibration row are ignored.
    const CalibrationRow* row = factory::repliedRow(frame.id);
    if (!row) return;
    auto* label = controls_->get<QLabel>(row->responseLabel);
    RequestTracker& requests = main_.requests();
    // The label shows the answer even when no request was waiting for it; the outcome is reported
    // only when this answer completes a tracked write.
    const bool completes = requests.answer(label);
    const bool accepted = frame.word1.startsWith(QLatin1StringView("AA"), Qt::CaseInsensitive);
    label->setText(accepted ? QStringLiteral("Done") : QStringLiteral("Error"));
    if (!accepted) main_.gateway().raiseError();
    if (completes)
        requests.report(label, accepted ? RequestOutcome::Done : RequestOutcome::Refused,
                        label->text());
}

// A write sent by a step of the running sequence belongs to that step: a refusal or a missing
// answer makes the step a refused one, whenever it comes.
void FactoryCalibrationWindow::followWrites() {
    RequestTracker& requests = main_.requests();
    // writesStarted_ counts every write started, inside a sequence or not; press compares it
    // around a click to tell whether the click sent anything.
    connect(&requests, &RequestTracker::writeStarted, this, [this](const QLabel* label) {
        ++writesStarted_;
        // A write is tied to a step only while that step's run function executes, because run sets
        // runningStep_ just around the call.
        if (!runningStep_.isEmpty()) stepOfWrite_[label] = runningStep_;
    });
    connect(&requests, &RequestTracker::ended, this,
            [this](const QLabel* label, RequestOutcome outcome) {
                // Writes not tied to a step of the current run are ignored.
                const auto step = stepOfWrite_.constFind(label);
                if (step == stepOfWrite_.constEnd()) return;
                const bool refused =
                    outcome == RequestOutcome::Refused || outcome == RequestOutcome::NoAnswer;
                // A step already listed is not listed again by this path; the label is then
                // forgotten, so writesPending stops waiting on it.
                if (refused && !refusedSteps_.contains(*step)) refusedSteps_.append(*step);
                stepOfWrite_.erase(step);
            });
}

// True while any write tied to a step still waits for its answer; run polls this every
// kAnswerPollMs before its summary.
bool FactoryCalibrationWindow::writesPending() const {
    for (auto step = stepOfWrite_.constBegin(); step != stepOfWrite_.constEnd(); ++step)
        if (main_.requests().waiting(step.key())) return true;
    return false;
}

// An out-of-range value is replaced in the box itself, so the engineer sees the delay that is
// used; the result is read back from the box.
int FactoryCalibrationWindow::clampedDelay() {
    auto* box = controls_->get<QLineEdit>(kDelayBox);
    const std::int32_t typed = parseInt32(box->text());
    if (typed < kMinDelayMs)
        box->setText(QString::number(kMinDelayMs));
    else if (typed > kMaxDelayMs)
        box->setText(QString::number(kMaxDelayMs));
    return parseInt32(box->text());
}

void FactoryCalibrationWindow::startOneClick() {
    if (refuseWhileRunning()) return;
    std::vector<const CalibrationRow*> rows;
    // The question covers every row, so one confirmation lets the whole run through.
    for (const CalibrationRow& row : factory::calibrationRows()) rows.push_back(&row);
    const QString caption = controls_->get<QPushButton>("一键内部参数标定按钮")->text();
    writeAfterFirstCheck(caption, std::move(rows), [this] {
        const int delay = clampedDelay();
        // A first step that does nothing, so the first calibration goes out one delay after the
        // start.
        std::vector<Step> steps{{translated("延时", main_.controls()), [] { return true; }}};
        for (const CalibrationRow& row : factory::calibrationRows())
            steps.push_back(
                {controls_->get<QLabel>(row.title)->text(),
                 [this, &row, texts = typedTexts(row)] { return calibrate(row, texts); }});
        run("一键内部参数标定按钮", std::move(steps), delay);
    });
}

void FactoryCalibrationWindow::startBmcPreset() {
    if (refuseWhileRunning()) return;
    controls_->get<QLabel>(kBmcPresetLabel)->setText(WaitText);
    const int delay = clampedDelay();
    const auto values = factory::bmcPresetValues();
    // The Signal page is shown first, before any page from the values.
    std::vector<Step> steps{selectPage(ParameterPage::Signal)};
    // Values are grouped into runs of consecutive entries on the same page, each run getting a
    // page step and a fill step; pages A, A, B give select A, fill A with 2 values, select B, fill
    // B with 1.
    for (std::size_t first = 0; first < values.size();) {
        std::size_t end = first;
        while (end < values.size() && values[end].page == values[first].page) ++end;
        steps.push_back(selectPage(values[first].page));
        steps.push_back(fillPage(values[first].page, values.subspan(first, end - first)));
        first = end;
    }
    // The last step judges completeness from the steps refused so far, fill steps with untaken
    // combo items included.
    steps.push_back({translated("预置结果", main_.controls()), [this] {
                         showPresetResult(kBmcPresetLabel, refusedSteps_.isEmpty());
                         return true;
                     }});
    runningPreset_ = kBmcPresetLabel;
    run("预置BMC参数组1按钮", std::move(steps), delay);
}

void FactoryCalibrationWindow::startCcmPreset() {
    if (refuseWhileRunning()) return;
    const int delay = clampedDelay();
    controls_->get<QLabel>(kCcmPresetLabel)->setText(WaitText);
    std::vector<Step> steps{selectPage(ParameterPage::GbtCharging)};
    Step fill = fillPage(ParameterPage::GbtCharging, factory::ccmPresetValues());
    // The result is shown inside the fill step itself, since run lists a failed step only after
    // its run function returns; the fill's own result is therefore checked here too.
    steps.push_back({fill.what, [this, fill = fill.run] {
                         const bool filled = fill();
                         showPresetResult(kCcmPresetLabel, filled && refusedSteps_.isEmpty());
                         return filled;
                     }});
    runningPreset_ = kCcmPresetLabel;
    run("已预置CCM参数组1按钮1", std::move(steps), delay);
}

void FactoryCalibrationWindow::startBmcPreCalibration() {
    if (refuseWhileRunning()) return;
    const int delay = clampedDelay();
    // The delay is clamped even when the missing preset stops the start.
    if (!presetDone(kBmcPresetLabel, "请先预置BMC参数组")) return;
    startPreCalibration("预标定BMC模块按钮", factory::bmcPreCalibration(), delay);
}

void FactoryCalibrationWindow::startCcmPreCalibration() {
    if (refuseWhileRunning()) return;
    const int delay = clampedDelay();
    if (!presetDone(kCcmPresetLabel, "请先预置CCM参数组")) return;
    startPreCalibration("预标定CCM模块按钮", factory::ccmPreCalibration(), delay);
}

// The saves are compared with each other as their boxes hold them now, once, before the first
// write; cancelled, nothing is written.
void FactoryCalibrationWindow::startPreCalibration(const char* button,
                                                   std::span<const factory::PressedButton> buttons,
                                                   int delay) {
    // With no plausibility guard the button presses run at once with no question.
    PlausibilityGuard* guard = state_.plausibility;
    if (!guard) {
        run(button, pressSteps(buttons), delay);
        return;
    }
    std::vector<PlausibilityGuard::PlannedSave> saves;
    // A planned save is each pressed button whose row has an editor that is a line edit in the
    // main window, with that edit's current text.
    for (const factory::PressedButton& pressed : buttons)
        if (const ParameterRow* row = rowSavedBy(pressed.button); row && row->editor)
            if (auto* edit = qobject_cast<QLineEdit*>(
                    main_.controls().widget(QString::fromUtf8(row->editor))))
                saves.push_back({row, edit->text()});
    const QString caption = controls_->get<QPushButton>(button)->text();
    // While the question is open, refuseWhileRunning refuses any other start.
    askingPlausibility_ = true;
    const bool asked = guard->askForSequence(
        caption, std::move(saves),
        [this, button, steps = pressSteps(buttons), delay, caption](bool confirmed) {
            askingPlausibility_ = false;
            if (confirmed)
                run(button, steps, delay);
            else
                controls_->get<QLabel>(kStepLabel)
                    ->setText(translated("%1：已取消", main_.controls()).arg(caption));
        });
    // When askForSequence returns false, the flag set above is dropped here.
    if (!asked) askingPlausibility_ = false;
}

// A pre-calibration saves what its preset filled in: without the preset it does not start.
bool FactoryCalibrationWindow::presetDone(const char* label, const char* message) {
    // Only the exact kOk text counts; "*", Wait, the incomplete text or kNoValueText all stop the
    // start.
    if (controls_->get<QLabel>(label)->text() == kOk) return true;
    auto* box = new QMessageBox(QMessageBox::NoIcon, windowTitle(),
                                translated(message, main_.controls()), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("预置参数组提示框"));
    // The box is shown with open() rather than exec(), so this returns false at once and the box
    // deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
}

std::vector<FactoryCalibrationWindow::Step> FactoryCalibrationWindow::pressSteps(
    std::span<const factory::PressedButton> buttons) {
    std::vector<Step> steps;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A page step comes only where the page changes from the previous button; pages P, P, Q
        // give select P, press, press, select Q, press.
        if (i == 0 || buttons[i].page != buttons[i - 1].page)
            steps.push_back(selectPage(buttons[i].page));
        steps.push_back(press(buttons[i].button));
    }
    return steps;
}

FactoryCalibrationWindow::Step FactoryCalibrationWindow::selectPage(ParameterPage page) {
    const ControlIndex& main = main_.controls();
    auto* pages = main.get<QTabWidget>("参数标定选择夹");
    const int index = int(page);
    const QString where = main.get<QTabWidget>("总选择夹")->tabText(kParameterTab);
    // The step's name is taken from the tab texts now; the step keeps a reference to the main
    // window's control index, which must outlive the sequence.
    return {where + QStringLiteral(" / ") + pages->tabText(index), [&main, pages, page, index] {
                main.get<QTabWidget>("总选择夹")->setCurrentIndex(kParameterTab);
                pages->setCurrentIndex(index);
                // The national-standard charging page also has its own sub-tabs reset to the
                // first.
                if (page == ParameterPage::GbtCharging)
                    main.get<QTabWidget>("国标充电设置项目选择夹")->setCurrentIndex(0);
                return true;
            }};
}

FactoryCalibrationWindow::Step FactoryCalibrationWindow::fillPage(
    ParameterPage page, std::span<const PresetValue> values) {
    const ControlIndex& main = main_.controls();
    const QString title = main.get<QTabWidget>("参数标定选择夹")->tabText(int(page));
    // The step keeps the span, so the preset values it refers to must outlive the sequence.
    return {translated("填写 %1", main).arg(title), [&main, values] {
                bool filled = true;
                for (const PresetValue& value : values) {
                    // A negative item marks a text box, whose text is always set and always counts
                    // as filled.
                    if (value.item < 0) {
                        main.get<QLineEdit>(value.control)->setText(QString::fromUtf8(value.text));
                        continue;
                    }
                    auto* combo = main.get<QComboBox>(value.control);
                    combo->setCurrentIndex(value.item);
                    // A combo that did not take the item makes the fill fail, while the remaining
                    // values are still set.
                    filled = filled && combo->currentIndex() == value.item;
                }
                return filled;
            }};
}

// As a click of the engineer: a disabled button does nothing, which counts as refused, and so
// does a press that raised the error or sent nothing (a save held back, for one). The step is
// named by the row the button saves.
FactoryCalibrationWindow::Step FactoryCalibrationWindow::press(const char* name) {
    const ControlIndex& main = main_.controls();
    auto* button = main.get<QAbstractButton>(name);
    const ParameterRow* row = rowSavedBy(name);
    // The step is named by the caption label of the row the button saves, or by the button's
    // object name when there is none.
    const QString what = row && row->place.captionLabel
                             ? main.get<QLabel>(row->place.captionLabel)->text()
                             : QString::fromUtf8(name);
    return {what, [this, button] {
                const int before = writesStarted_;
                // A disabled button fails without being clicked; otherwise the click must raise no
                // error and must have started at least one write.
                return button->isEnabled() && !raisesError([button] { button->click(); }) &&
                       writesStarted_ > before;
            }};
}

// "OK" opens the pre-calibration, which saves the whole group: only a preset that filled all of
// it says so.
void FactoryCalibrationWindow::showPresetResult(const char* label, bool complete) {
    controls_->get<QLabel>(label)->setText(complete ? kOk
                                                    : translated(kIncomplete, main_.controls()));
}

// One sequence at a time: a second start raises the error and changes nothing.
bool FactoryCalibrationWindow::refuseWhileRunning() {
    // An open plausibility question counts as running, as well as a sequence in pauses_.
    if (!pauses_.running() && !askingPlausibility_) return false;
    main_.gateway().raiseError();
    return true;
}

bool FactoryCalibrationWindow::run(const char* button, std::vector<Step> steps, int delay) {
    if (refuseWhileRunning()) return false;
    runningCaption_ = controls_->get<QPushButton>(button)->text();
    auto* bar = controls_->get<QProgressBar>(kProgressBar);
    bar->setRange(0, int(steps.size()));
    bar->setValue(0);
    // Refusals and write links from an earlier run are dropped here, so the summary covers this
    // run only.
    refusedSteps_.clear();
    stepOfWrite_.clear();
    // The steps are shared so the callback stays copyable while every call sees the same list.
    auto shared = std::make_shared<const std::vector<Step>>(std::move(steps));
    // Each call runs one step and returns the pause before the next; with three steps and 500 ms:
    // step 0, 500 ms, step 1, 500 ms, step 2, then the pending-answer check straight away.
    pauses_.start([this, shared, delay, next = std::size_t(0)]() mutable {
        const std::vector<Step>& all = *shared;
        if (next < all.size()) {
            showProgress(runningCaption_, int(next), int(all.size()), all[next].what);
            // Set just around the call so writes the step starts are tied to it in followWrites.
            runningStep_ = all[next].what;
            if (!all[next].run()) refusedSteps_.append(runningStep_);
            runningStep_.clear();
            controls_->get<QProgressBar>(kProgressBar)->setValue(int(++next));
            if (next < all.size()) return delay;
        }
        // The last answers decide whether the run was complete.
        if (writesPending()) return kAnswerPollMs;
        // Cleared before the summary, so a stop after the end does not touch the preset label.
        runningPreset_ = nullptr;
        endPlannedSaves();
        const ControlIndex& main = main_.controls();
        controls_->get<QLabel>(kStepLabel)
            ->setText(refusedSteps_.isEmpty()
                          ? translated("%1：完成", main).arg(runningCaption_)
                          : translated("%1：未完成，%2 步未成功：%3", main)
                                .arg(runningCaption_)
                                .arg(refusedSteps_.size())
                                .arg(refusedSteps_.join(translated("、", main))));
        return PausedSequence::kFinished;
    });
    return true;
}

void FactoryCalibrationWindow::showProgress(const QString& caption, int done, int total,
                                            const QString& what) {
    // The step number is shown from 1: index 0 of 5 steps reads "1/5".
    controls_->get<QLabel>(kStepLabel)
        ->setText(translated("%1：%2/%3 %4", main_.controls())
                      .arg(caption)
                      .arg(done + 1)
                      .arg(total)
                      .arg(what));
}

// A stopped preset has not filled its group, so its label does not stay at "Wait".
void FactoryCalibrationWindow::stop() {
    // During the plausibility question only the saves and the flag are ended; no sequence is
    // running yet.
    if (askingPlausibility_) {
        endPlannedSaves();
        return;
    }
    if (!pauses_.running()) return;
    pauses_.cancel();
    endPlannedSaves();
    // A stopped preset leaves kNoValueText rather than Wait or kOk, so a pre-calibration will not
    // start on it.
    if (runningPreset_) controls_->get<QLabel>(runningPreset_)->setText(kNoValueText);
    runningPreset_ = nullptr;
    controls_->get<QLabel>(kStepLabel)
        ->setText(translated("%1：已停止", main_.controls()).arg(runningCaption_));
}

}  // namespace bms
