/*
 * Builds the BIC calibration window and the pure request builders behind it. The functions in
 * bic_calibration turn the engineer's text into CAN requests (an id plus two data words): a REF
 * read, a REF write, or a one-cell calibration. The window's buttons pass these to send, which
 * checks factory mode and the main window's BIC state, registers the request with the tracker and
 * sends the frame. decode matches answers to the asked board and fills the REF label, completing
 * the tracked read or write. A periodic timer copies the main window's current and planned BIC
 * numbers into this window.
 */
#include "accessories/bic_calibration_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accessories/accessory_form.h"
#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/factory_mode.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/request_tracker.h"

namespace bms {
namespace bic_calibration {
namespace {

// Fills data words that carry nothing: every request sends it as word 2, and the REF read sends it
// as word 1 as well.
const QString kUnusedWord = QStringLiteral("FFFFFFFF");

// Both limits are inclusive: 2400 and 2600 pass, 2399 and 2601 fail.
bool inReferenceRange(std::int64_t millivolts) {
    return millivolts >= kMinReferenceMv && millivolts <= kMaxReferenceMv;
}

}  // namespace

// The caption must be plain signed digits that parse without overflow and lie within 0..255. So
// "*", "-1" or "300" give none, and the number always fits the single id byte the builders append.
std::optional<int> shownBic(const QString& caption) {
    if (!isSignedInteger(caption)) return std::nullopt;
    const std::optional<std::int64_t> value = parseCheckedInt(caption);
    if (!value || *value < 0 || *value > 255) return std::nullopt;
    return int(*value);
}

// The BIC number becomes the id's last two characters, e.g. BIC 5 gives "09A02C05". send keeps
// those two characters so that decode can match the answer's board.
Request referenceRead(int bic) {
    return {QStringLiteral("09A02C") + hex2(bic), kUnusedWord, kUnusedWord};
}

// Word 1 is "00", then the millivolts as four hex digits, then "FF". For example, 2495 mV is
// 0x09BF. The leading "00" sets it apart from cellCalibration, which uses the same id prefix with
// "01".
std::optional<Request> referenceWrite(int bic, const QString& millivolts) {
    const std::optional<qint64> value =
        integerInRange(millivolts, kMinReferenceMv, kMaxReferenceMv);
    if (!value) return std::nullopt;
    return Request{QStringLiteral("09A02E") + hex2(bic),
                   QStringLiteral("00") + hex4(*value) + QStringLiteral("FF"), kUnusedWord};
}

// The cell is sent counted from zero, so cell 1 goes out as 00 and cell 256 as FF. The voltage
// takes four hex digits, which is why its limit is 65535.
std::optional<Request> cellCalibration(int bic, const QString& cell, const QString& millivolts) {
    const std::optional<qint64> number = integerInRange(cell, 1, kMaxCell);
    const std::optional<qint64> value = integerInRange(millivolts, 1, kMaxCellMv);
    if (!number || !value) return std::nullopt;
    return Request{QStringLiteral("09A02E") + hex2(bic),
                   QStringLiteral("01") + hex4(*value) + hex2(*number - 1), kUnusedWord};
}

// A shown REF within the limits is copied as it stands. Anything else, such as "*", "Done",
// "Error" or an out-of-range number, gives 2495, so the edit box never starts from a value
// saveReference would refuse.
QString copiedReference(const QString& shown) {
    return inReferenceRange(parseInt32(shown)) ? shown : QString::number(kDefaultReferenceMv);
}

// The step starts from the typed value, or from 2495 when that value is outside the limits. So
// 2510 and +1 give 2511, while 3000 and +1 give 2496.
QString steppedReference(const QString& typed, int delta) {
    std::int64_t value = parseInt32(typed);
    if (!inReferenceRange(value)) value = kDefaultReferenceMv;
    return QString::number(value + delta);
}

}  // namespace bic_calibration

namespace {

using namespace bic_calibration;

constexpr const char* kReferenceLabel = "BIC基准电压显示标签";
constexpr const char* kReferenceEdit = "BIC基准电压设定编辑框";
// The same object names exist in the main window. syncBicNumbers copies the main window's labels
// into these, and send compares the main window's pair.
constexpr const char* kLiveBic = "实时返回的BIC编号标签";
constexpr const char* kPlannedBic = "计划读取的BIC编号标签";
// Tab indices that showCellPage selects in the main window.
constexpr int kMonitorTab = 0;   // "运行监视" of 总选择夹
constexpr int kRunningPage = 0;  // "运行信息" of 运行信息选择夹

}  // namespace

// The three groups must be laid out before controls_ is built so that it can find every named
// widget. connectButtons and the input hints look widgets up through it, so they come after. The
// hints show the same ranges the request builders check.
BicCalibrationWindow::BicCalibrationWindow(MainContext& main, const FactoryMode& mode,
                                           QWidget* parent)
    : QWidget(parent), main_(main), mode_(mode) {
    setWindowTitle(QStringLiteral("BIC校准"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildReferenceGroup());
    layout->addWidget(buildCellGroup());
    layout->addWidget(buildNavigation());
    layout->addStretch(1);

    controls_ = std::make_unique<ControlIndex>(this);
    connectButtons();
    // What referenceWrite and cellCalibration accept.
    const Language language = displayLanguage(main.controls());
    setInputHint(controls_->widget(QString::fromUtf8(kReferenceEdit)),
                 {.low = kMinReferenceMv, .high = kMaxReferenceMv, .unit = "mV"}, language);
    setInputHint(controls_->widget(QStringLiteral("BIC某节单体编号输入编辑框")),
                 {.low = 1, .high = kMaxCell}, language);
    setInputHint(controls_->widget(QStringLiteral("BIC某节单体电压输入编辑框")),
                 {.low = 1, .high = kMaxCellMv, .unit = "mV"}, language);
    connect(&syncTimer_, &PeriodTimer::tick, this, &BicCalibrationWindow::syncBicNumbers);
    syncTimer_.setPeriod(kSyncPeriodMs);
}

BicCalibrationWindow::~BicCalibrationWindow() = default;

void BicCalibrationWindow::closeEvent(QCloseEvent* event) {
    // Only the constructor sets kSyncPeriodMs; closing sets the period to 0.
    syncTimer_.setPeriod(0);
    QWidget::closeEvent(event);
}

QWidget* BicCalibrationWindow::buildReferenceGroup() {
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->addWidget(makeLabel("温度传感器数量标记标签3", "方法1：直接修改REF(mV)"), 0, 0, 1, 4);
    grid->addWidget(makeLabel("温度传感器数量标记标签1", "REF（2485~2515）"), 1, 0);
    grid->addWidget(makeLabel(kReferenceLabel, "*"), 1, 1);
    grid->addWidget(makeButton("读BIC基准电压按钮", "读取"), 1, 2);
    grid->addWidget(makeButton("复制BIC基准电压按钮", "复制"), 1, 3);
    grid->addWidget(makeEdit(kReferenceEdit), 2, 0, 1, 2);
    grid->addWidget(makeButton("保存BIC基准电压按钮", "保存"), 2, 2);
    auto* steps = new QHBoxLayout;
    steps->addWidget(makeButton("增加BIC基准电压按钮", "+"));
    steps->addWidget(makeButton("减少BIC基准电压按钮", "-"));
    grid->addLayout(steps, 2, 3);
    return group;
}

QWidget* BicCalibrationWindow::buildCellGroup() {
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->addWidget(makeLabel("温度传感器数量标记标签4", "方法2：实际测试值输入(mV)"), 0, 0, 1, 5);
    grid->addWidget(makeLabel("温度传感器数量标记标签", "单体号"), 1, 0);
    grid->addWidget(makeEdit("BIC某节单体编号输入编辑框"), 1, 1);
    grid->addWidget(makeLabel("温度传感器数量标记标签2", "电压值"), 1, 2);
    grid->addWidget(makeEdit("BIC某节单体电压输入编辑框"), 1, 3);
    grid->addWidget(makeButton("校准BIC某节单体电压按钮", "校准"), 1, 4);
    return group;
}

QWidget* BicCalibrationWindow::buildNavigation() {
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->addWidget(makeButton("切换至BIC单体查看按钮", "切换至BIC单体查看页面"), 0, 0, 1, 3);
    grid->addWidget(makeLabel("实时BIC编号标记标签3", "请切换显示，至需要校准的BIC编号"), 0, 3, 1,
                    3);
    grid->addWidget(makeLabel("实时BIC编号标记标签1", "当前第"), 1, 0);
    grid->addWidget(makeLabel(kLiveBic, "*"), 1, 1);
    grid->addWidget(makeLabel("实时BIC编号标记标签2", "号BIC"), 1, 2);
    grid->addWidget(makeButton("上一个BIC按钮", "<"), 1, 3);
    grid->addWidget(makeLabel(kPlannedBic, "*"), 1, 4);
    grid->addWidget(makeButton("下一个BIC按钮", ">"), 1, 5);
    return group;
}

void BicCalibrationWindow::connectButtons() {
    const ControlIndex& c = *controls_;
    auto* edit = c.get<QLineEdit>(kReferenceEdit);
    connect(c.get<QPushButton>("读BIC基准电压按钮"), &QPushButton::clicked, this,
            &BicCalibrationWindow::readReference);
    connect(c.get<QPushButton>("保存BIC基准电压按钮"), &QPushButton::clicked, this,
            &BicCalibrationWindow::saveReference);
    connect(c.get<QPushButton>("校准BIC某节单体电压按钮"), &QPushButton::clicked, this,
            &BicCalibrationWindow::calibrateCell);
    // Copies whatever the REF label shows at the moment of the click, including a REF just read.
    connect(c.get<QPushButton>("复制BIC基准电压按钮"), &QPushButton::clicked, this, [this, edit] {
        edit->setText(copiedReference(controls_->get<QLabel>(kReferenceLabel)->text()));
    });
    connect(c.get<QPushButton>("增加BIC基准电压按钮"), &QPushButton::clicked, this,
            [edit] { edit->setText(steppedReference(edit->text(), +1)); });
    connect(c.get<QPushButton>("减少BIC基准电压按钮"), &QPushButton::clicked, this,
            [edit] { edit->setText(steppedReference(edit->text(), -1)); });
    // The main window's own browsing, as a click there.
    for (const char* button : {"上一个BIC按钮", "下一个BIC按钮"}) {
        auto* mainButton = main_.controls().get<QAbstractButton>(button);
        connect(c.get<QPushButton>(button), &QPushButton::clicked, mainButton,
                [mainButton] { mainButton->click(); });
    }
    connect(c.get<QPushButton>("切换至BIC单体查看按钮"), &QPushButton::clicked, this,
            &BicCalibrationWindow::showCellPage);
}

// Every request addresses the BIC the main window shows; without one, or outside factory mode,
// nothing is sent. A write (with `valueSent`) is refused as well while the main window is about
// to switch to another BIC, so that it never reaches a board other than the one on the screen.
void BicCalibrationWindow::send(const std::optional<Request>& request,
                                const std::optional<QString>& valueSent) {
    const ControlIndex& main = main_.controls();
    // The live and planned labels differ while the main window is moving to another BIC. Reads
    // still go out during the switch; only writes are refused.
    const bool switching =
        main.get<QLabel>(kLiveBic)->text() != main.get<QLabel>(kPlannedBic)->text();
    if (!request || !mode_.enabled || (valueSent && switching)) {
        // Every refused request, whether there is no BIC, no valid input, no factory mode or a
        // write during a switch, only raises the gateway error.
        main_.gateway().raiseError();
        return;
    }
    auto* label = controls_->get<QLabel>(kReferenceLabel);
    const QByteArray id = request->id.toLatin1();
    const QByteArray word1 = request->word1.toLatin1();
    const QByteArray word2 = request->word2.toLatin1();
    // A write is recorded with the value text and its frame; a read is recorded only against the
    // label.
    if (valueSent)
        main_.requests().startWrite(label, *valueSent, id, word1, word2);
    else
        main_.requests().startRead(label);
    // The tracker entry, askedBoard_, writing_ and WaitText are all set before the frame goes out,
    // so an answer decoded at once finds its request started.
    askedBoard_ = request->id.right(2);
    writing_ = valueSent.has_value();
    label->setText(WaitText);
    main_.gateway().sendCanFrame(id, word1, word2);
}

void BicCalibrationWindow::readReference() {
    const std::optional<int> bic = shownBic(main_.controls().get<QLabel>(kLiveBic)->text());
    send(bic ? std::optional(referenceRead(*bic)) : std::nullopt);
}

void BicCalibrationWindow::saveReference() {
    const std::optional<int> bic = shownBic(main_.controls().get<QLabel>(kLiveBic)->text());
    const QString typed = controls_->get<QLineEdit>(kReferenceEdit)->text();
    // The typed text is passed even when no request could be built, so the refusal is treated as a
    // write.
    send(bic ? referenceWrite(*bic, typed) : std::nullopt, typed);
}

void BicCalibrationWindow::calibrateCell() {
    const std::optional<int> bic = shownBic(main_.controls().get<QLabel>(kLiveBic)->text());
    const QString cell = controls_->get<QLineEdit>("BIC某节单体编号输入编辑框")->text();
    const QString millivolts = controls_->get<QLineEdit>("BIC某节单体电压输入编辑框")->text();
    // The write's record reads as cell and voltage, e.g. "3: 3301".
    send(bic ? cellCalibration(*bic, cell, millivolts) : std::nullopt,
         cell + QStringLiteral(": ") + millivolts);
}

// The cell page of the main window, with cell reading on when the BMC allows it.
void BicCalibrationWindow::showCellPage() {
    const ControlIndex& main = main_.controls();
    main.get<QTabWidget>("总选择夹")->setCurrentIndex(kMonitorTab);
    main.get<QTabWidget>("运行信息选择夹")->setCurrentIndex(kRunningPage);
    auto* reading = main.get<QCheckBox>("读取单体信息选择框");
    // The tabs are switched in any case. Only with the check box enabled does cell reading get
    // ticked and the main window's browsing buttons get enabled.
    if (!reading->isEnabled()) return;
    reading->setChecked(true);
    for (const char* button : {"上一个BIC按钮", "下一个BIC按钮"})
        main.get<QAbstractButton>(button)->setEnabled(true);
}

void BicCalibrationWindow::syncBicNumbers() {
    // Runs every kSyncPeriodMs while the timer runs, copying both labels' text from the main
    // window.
    for (const char* name : {kLiveBic, kPlannedBic})
        controls_->get<QLabel>(name)->setText(main_.controls().get<QLabel>(name)->text());
}

// Only the board asked fills the label: the REF of another board would be copied and saved as
// this one's.
void BicCalibrationWindow::decode(const CanFrame& frame) {
    const bool reference = frame.id.startsWith(QLatin1StringView("09A12D"));
    const bool acknowledgement = frame.id.startsWith(QLatin1StringView("09A12F"));
    // Only the two answer prefixes count, and only from the board last asked. Before any request
    // askedBoard_ is empty, so no answer matches.
    if ((!reference && !acknowledgement) || frame.id.last(2) != askedBoard_) return;
    auto* label = controls_->get<QLabel>(kReferenceLabel);
    RequestTracker& requests = main_.requests();
    // A REF answers a read and an acknowledgement a write: neither completes the other, or a
    // write would be left without its outcome.
    const bool completes = reference != writing_ && requests.answer(label);
    if (reference) {
        // The REF is the first four hex digits of word 1, e.g. "09BF" shows 2495. It is shown even
        // when no read was waiting.
        label->setText(QString::number(hexToInt(frame.word1.first(4))));
    } else if (frame.word1.startsWith(QLatin1StringView("AA"), Qt::CaseInsensitive)) {
        label->setText(QStringLiteral("Done"));
        if (completes) requests.report(label, RequestOutcome::Done, label->text());
    } else {
        label->setText(QStringLiteral("Error"));
        main_.gateway().raiseError();
        if (completes) requests.report(label, RequestOutcome::Refused, label->text());
    }
}

}  // namespace bms
