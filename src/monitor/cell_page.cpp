/*
 * Drives the cell table of one BIC from the frames the router passes to decode. Each of the seven
 * messages is stored in CellPageState, its labels are redrawn, and the result is published to the
 * live telemetry. The planned BIC filters incoming frames, is moved by the step buttons within the
 * installed count, and is what cellRequest offers the session. The status refresh turns the
 * state's refresh flags into one-tick flashes of the number labels and the balance lamp. Connect
 * presses and link loss reset the controls and the display, and unticking reading resets the
 * display.
 */
#include "monitor/cell_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/plural.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/live_telemetry.h"
#include "core/main_context.h"
#include "core/session.h"

namespace bms {
namespace {

constexpr EnglishNoun kBicNoun{"BIC", "BICs"};

namespace cellColour {
inline constexpr quint32 Voltage = 65408;            // RGB(128, 255, 0), also balancing
inline constexpr quint32 Temperature = 10210815;     // RGB(255, 205, 155)
inline constexpr quint32 VoltageNumber = 57472;      // RGB(128, 224, 0), at rest
inline constexpr quint32 TemperatureNumber = 55512;  // RGB(216, 216, 0), at rest
inline constexpr quint32 Flash = colour::Cyan;       // refreshed number labels, balance lamp
inline constexpr quint32 LampAtRest = colour::LightGrey;
}  // namespace cellColour

// Shown by every masked, unreported or reset value label.
const QString kMasked = QStringLiteral("*");

// publishCells assigns the state's arrays to BicCells whole, so both sizes must match the table's.
static_assert(BicCells::kMaxCells == kCellsPerBic);
static_assert(BicCells::kMaxSensors == kSensorsPerBic);

// Bit m-2 of the messages arrived: the voltages come in messages 2 to 5, the temperatures in
// 6 and 7.
constexpr quint8 kVoltageMessages = 0x0F;
// Message 6 sets bit 4 (0x10) and message 7 sets bit 5 (0x20), so both together give 0x30.
constexpr quint8 kTemperatureMessages = 0x30;

// Index i holds the label named for channel i+1.
template <std::size_t N>
std::array<QLabel*, N> labelsNamed(const ControlIndex& main, QString (*nameOf)(int)) {
    std::array<QLabel*, N> labels{};
    for (std::size_t i = 0; i < N; ++i) labels[i] = main.get<QLabel>(nameOf(int(i) + 1));
    return labels;
}

}  // namespace

CellPage::CellPage(MainContext& window)
    : QObject(&window.widget()),
      telemetry_(window.telemetry()),
      live_(window.liveValues()),
      reading_(window.controls().get<QCheckBox>("读取单体信息选择框")),
      previous_(window.controls().get<QAbstractButton>("上一个BIC按钮")),
      next_(window.controls().get<QAbstractButton>("下一个BIC按钮")),
      mainTabs_(window.controls().get<QTabWidget>("总选择夹")),
      installedCount_(window.controls().get<QLabel>("监视界面的安装BIC数量显示标签")),
      installedNoun_(window.controls().get<QLabel>("系统安装BIC数量标记标签2")),
      chinese_(window.controls().get<QAbstractButton>("简体中文单选框")),
      plannedBic_(window.controls().get<QLabel>("计划读取的BIC编号标签")),
      liveBic_(window.controls().get<QLabel>("实时返回的BIC编号标签")),
      boardTemperature_(window.controls().get<QLabel>("实时返回的BIC电路温度标签")),
      balanceLamp_(window.controls().widget(QStringLiteral("均衡详情指示灯"))) {
    const ControlIndex& main = window.controls();
    cellNumbers_ = labelsNamed<kCellsPerBic>(main, cellNumberLabelName);
    voltages_ = labelsNamed<kCellsPerBic>(main, cellVoltageLabelName);
    balancing_ = labelsNamed<kCellsPerBic>(main, cellBalanceLabelName);
    sensorNumbers_ = labelsNamed<kSensorsPerBic>(main, sensorNumberLabelName);
    temperatures_ = labelsNamed<kSensorsPerBic>(main, sensorTemperatureLabelName);

    // Group 0 belongs to message 1 and ages the live BIC, board temperature and all sixteen
    // balancing labels together.
    std::vector<QWidget*> summary = {liveBic_, boardTemperature_};
    summary.insert(summary.end(), balancing_.begin(), balancing_.end());
    liveGroups_[0] = live_.addGroup(summary, LivePoll::Link);
    // Messages 2 to 7 take groups 1 to 6, each over the four labels that message fills. For
    // example, message 3 starts at cell 5, so it covers voltages_[4..7], and message 7 starts at
    // sensor 5, so it covers temperatures_[4..7].
    for (int message = 2; message <= kCellMessages; ++message) {
        const auto first = std::size_t(firstChannelOf(message) - 1);
        QLabel* const* labels = message <= 5 ? voltages_.data() : temperatures_.data();
        liveGroups_[std::size_t(message - 1)] = live_.addGroup(
            std::vector<QWidget*>(labels + first, labels + first + kChannelsPerMessage),
            LivePoll::Link);
    }

    // The step buttons go through steppedBic, so the planned BIC stays between 1 and the installed
    // count.
    connect(reading_, &QCheckBox::toggled, this, &CellPage::onReadingToggled);
    connect(chinese_, &QAbstractButton::toggled, this, &CellPage::showInstalledNoun);
    connect(previous_, &QAbstractButton::clicked, this,
            [this] { selectBic(state_.steppedBic(-1)); });
    connect(next_, &QAbstractButton::clicked, this, [this] { selectBic(state_.steppedBic(+1)); });
    // Redraws the stored values without masks, until a later message 1 sets a mask again.
    connect(main.get<QAbstractButton>("临时查看一次被屏蔽的单体数据按钮"),
            &QAbstractButton::clicked, this, [this] {
                state_.clearMasks();
                renderVoltages();
                renderTemperatures();
            });

    // Start-up order: the lamp goes to rest, refresh gives the number labels their rest colours,
    // then the controls and display are reset, which publishes no viewed cells.
    setFill(balanceLamp_, cellColour::LampAtRest);
    refresh();
    resetCellControls();
    resetCellDisplay();
}

void CellPage::decode(const CanFrame& frame) {
    // The identifier's characters from index 6 on must equal the planned BIC as two hex digits;
    // other BICs' answers are dropped.
    if (!reading_->isChecked() || frame.id.sliced(6) != hex2(state_.plannedBic)) return;
    const std::optional<int> message = cellMessageOf(frame.id);
    if (!message) return;
    state_.store(*message, frame);
    live_.refreshed(liveGroups_[std::size_t(*message - 1)]);
    // Message 1 sets no bit; message 4, for example, sets bit 2 (0x04).
    if (*message >= 2) messagesArrived_ |= quint8(1u << (*message - 2));
    if (*message == 1)
        showSummary(frame);
    else if (*message <= 5)
        renderVoltages();
    else
        renderTemperatures();
}

// Message 1: the BIC, its balancing state and board temperature. The new counts and masks show
// with the next voltages and temperatures.
void CellPage::showSummary(const CanFrame& frame) {
    // Characters 6 and 7 of the identifier, read as hex, give the BIC number shown.
    liveBic_->setText(QString::number(hexToInt(frame.id.sliced(6, 2))));
    boardTemperature_->setText(hexToInt8Text(frame.byteText(4)));
    for (int cell = 1; cell <= kCellsPerBic; ++cell) {
        QLabel* label = balancing_[std::size_t(cell - 1)];
        // Cells beyond the reported count show "*"; a balanced cell shows "ON" in red, any other
        // cell "OFF" in black.
        const bool on = state_.balancingShown(cell) && state_.balancingOn(cell);
        label->setText(!state_.balancingShown(cell) ? kMasked
                       : on                         ? QStringLiteral("ON")
                                                    : QStringLiteral("OFF"));
        setTextColour(label, on ? colour::Red : colour::Black);
    }
    publishCells(true);
}

void CellPage::renderVoltages() {
    for (int cell = 1; cell <= kCellsPerBic; ++cell) {
        QLabel* label = voltages_[std::size_t(cell - 1)];
        // Cells beyond the count, or masked, show "*"; 3285 mV becomes 3.285 before formatDecimal3
        // and the "V".
        label->setText(state_.cellShown(cell)
                           ? formatDecimal3(state_.millivolts[std::size_t(cell - 1)] / 1000.0) +
                                 QLatin1Char('V')
                           : kMasked);
        setBackground(label, cellColour::Voltage);
    }
    publishCells(true);
}

void CellPage::renderTemperatures() {
    for (int sensor = 1; sensor <= kSensorsPerBic; ++sensor) {
        QLabel* label = temperatures_[std::size_t(sensor - 1)];
        // Sensors beyond the count, or masked, show "*"; the others show whole degrees from the
        // signed byte stored.
        label->setText(state_.sensorShown(sensor)
                           ? QString::number(state_.celsius[std::size_t(sensor - 1)])
                           : kMasked);
        setBackground(label, cellColour::Temperature);
    }
    publishCells(true);
}

void CellPage::showInstalledNoun() {
    bool known = false;
    // The count label holds "*" until a count is known; toInt then fails, and the English noun is
    // chosen for 0.
    const int count = installedCount_->text().toInt(&known);
    const QString noun =
        chinese_->isChecked() ? QStringLiteral("个BIC") : englishNoun(known ? count : 0, kBicNoun);
    if (installedNoun_->text() != noun) installedNoun_->setText(noun);
}

void CellPage::setInstalledBicCount(int count) {
    state_.installedBics = count;
    installedCount_->setText(QString::number(count));
    showInstalledNoun();
    // Reading becomes tickable only once a count arrives; resetCellControls disables it again.
    reading_->setEnabled(true);
    // A smaller count read again later must not leave a BIC beyond it planned.
    if (const int planned = state_.steppedBic(0); planned != state_.plannedBic) selectBic(planned);
}

std::optional<int> CellPage::cellRequest() const {
    // Index 0 is the first tab of 总选择夹; on any other tab, no cell request is made.
    if (reading_->isChecked() && mainTabs_->currentIndex() == 0) return state_.plannedBic;
    return std::nullopt;
}

// Another BIC: the masks of the previous one do not apply to it.
void CellPage::selectBic(int bic) {
    // Arrival bits are cleared, so the completeness flags wait for the new BIC's messages. The
    // labels keep their old values until those messages arrive.
    state_.plannedBic = bic;
    messagesArrived_ = 0;
    plannedBic_->setText(QString::number(bic));
    state_.clearMasks();
}

void CellPage::onReadingToggled(bool on) {
    // Ticking shows the planned BIC again, because the display reset left "*" in its label, and
    // drops any stale masks.
    if (on) {
        plannedBic_->setText(QString::number(state_.plannedBic));
        state_.clearMasks();
    } else {
        resetCellDisplay();
        state_.plannedBic = 1;
    }
    setBrowsingEnabled(on);
}

void CellPage::setBrowsingEnabled(bool enabled) {
    previous_->setEnabled(enabled);
    next_->setEnabled(enabled);
}

void CellPage::resetCellControls() {
    setBrowsingEnabled(false);
    state_.plannedBic = 1;
    reading_->setEnabled(false);
    // If the box was ticked, unticking it emits toggled, which also runs onReadingToggled(false).
    reading_->setChecked(false);
}

void CellPage::resetCellDisplay() {
    for (QLabel* label : {plannedBic_, boardTemperature_, liveBic_}) label->setText(kMasked);
    state_.millivolts.fill(0);
    messagesArrived_ = 0;
    state_.celsius.fill(0);
    for (QLabel* label : voltages_) {
        label->setText(kMasked);
        setBackground(label, cellColour::Voltage);
    }
    for (QLabel* label : balancing_) {
        label->setText(kMasked);
        setBackground(label, cellColour::Voltage);
        setTextColour(label, colour::Black);
    }
    for (QLabel* label : temperatures_) {
        label->setText(kMasked);
        setBackground(label, cellColour::Temperature);
    }
    publishCells(false);
}

void CellPage::publishCells(bool shown) {
    // false publishes nullopt rather than zeroed values.
    if (!shown) {
        telemetry_.setViewedCells(std::nullopt);
        return;
    }
    BicCells cells;
    cells.bic = state_.plannedBic;
    // The counts come from message 1 bytes and can exceed the table. Capping them at 16 cells and
    // 8 sensors keeps the mask loops within the 16 and 8 bits available.
    cells.cellCount = std::min(state_.cellCount, kCellsPerBic);
    cells.balancing = state_.balancing;
    cells.millivolts = state_.millivolts;
    // Complete only when all four voltage messages, 2 to 5, have arrived since the last BIC change
    // or reset.
    cells.complete = (messagesArrived_ & kVoltageMessages) == kVoltageMessages;
    // Masked bits are built only for counted cells. With cellCount 12 and voltageMask 0x0005,
    // maskedCells becomes 0x0005, and cells 13 to 16 get no bit.
    for (int cell = 1; cell <= cells.cellCount; ++cell)
        if (!state_.cellShown(cell)) cells.maskedCells |= quint16(1u << (cell - 1));
    cells.sensorCount = std::min(state_.sensorCount, kSensorsPerBic);
    cells.celsius = state_.celsius;
    cells.temperaturesComplete = (messagesArrived_ & kTemperatureMessages) == kTemperatureMessages;
    for (int sensor = 1; sensor <= cells.sensorCount; ++sensor)
        if (!state_.sensorShown(sensor)) cells.maskedSensors |= quint8(1u << (sensor - 1));
    telemetry_.setViewedCells(cells);
}

// Every status refresh: the installed count is also reset to "*" where the cell page is not
// told.
void CellPage::refresh() {
    // The caption is repainted on each tick, so it follows whatever the count label now holds.
    showInstalledNoun();
    for (int message = 2; message <= kCellMessages; ++message) {
        // store sets the flag and this loop clears it, so a message's number labels flash for
        // exactly one refresh.
        bool& refreshed = state_.refreshed[std::size_t(message - 2)];
        const bool voltages = message <= 5;
        const quint32 colour = refreshed  ? cellColour::Flash
                               : voltages ? cellColour::VoltageNumber
                                          : cellColour::TemperatureNumber;
        // Message 2 colours cellNumbers_[0..3]; message 6 colours sensorNumbers_[0..3].
        const int first = firstChannelOf(message) - 1;
        for (int i = first; i < first + kChannelsPerMessage; ++i)
            setBackground(voltages ? cellNumbers_[std::size_t(i)] : sensorNumbers_[std::size_t(i)],
                          colour);
        refreshed = false;
    }
    if (state_.balanceReported) {
        setFill(balanceLamp_, cellColour::Flash);
        state_.balanceReported = false;
    } else if (colourOf(balanceLamp_, ColourRole::Fill) == cellColour::Flash) {
        setFill(balanceLamp_, cellColour::LampAtRest);
    }
}

CellPage& installCellPage(MainContext& window) {
    // The main widget owns the page as its QObject parent, so the lambdas below hold a raw pointer
    // to it.
    auto* page = new CellPage(window);
    window.router().setDecoder(DecoderSlot::CellData,
                               [page](const CanFrame& frame) { page->decode(frame); });
    Session& session = window.session();
    session.setCellRequest([page] { return page->cellRequest(); });
    const auto reset = [page] {
        page->resetCellControls();
        page->resetCellDisplay();
    };
    QObject::connect(&session, &Session::connectPressed, page, reset);
    QObject::connect(&session, &Session::lost, page, reset);
    QObject::connect(&session, &Session::refreshPages, page, &CellPage::refresh);
    return *page;
}

}  // namespace bms
