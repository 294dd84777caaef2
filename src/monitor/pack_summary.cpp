/*
 * Turns the BMC's pack summary frames into label texts on the running-information, parameter and
 * DC-charging pages. The kFields table maps a frame id and a byte range to a label and a format.
 * PackSummaryDecoder binds these entries to their labels once. For each frame it then sets every
 * matching field, marks that frame's live group refreshed, and runs extra handling for pack power,
 * cell extremes and board status. installPackSummary hands the decoder to the router and wires the
 * read buttons, whose answers come back through the same decoder.
 */
#include "monitor/pack_summary.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/live_values.h"
#include "controls/progress_bar.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/gateway.h"
#include "core/live_telemetry.h"
#include "core/main_context.h"
#include "monitor/summary_text.h"

namespace bms {
namespace {

// These are the CAN ids as integers. polled() relies on ChargeLimits to ReportedEnergy being
// consecutive, which makes PackPower count as polled even though it has no kFields entry.
enum SummaryId : quint32 {
    ChargeLimits = 0x09A10001,
    DischargeLimits = 0x09A10002,
    PackPower = 0x09A10003,
    CellExtremes = 0x09A10004,
    BoardStatus = 0x09A10005,
    ReportedEnergy = 0x09A10006,
    FirmwareVersion = 0x09A10013,
    RemainingEnergy = 0x09A10021,
    ExtremePositions = 0x09A10043,
    ExtremeBoards = 0x09A10045,
};

// How the bytes of a field become the text between its prefix and suffix.
enum class Format {
    Current,     // float word, by the current rule
    Volts1,      // float word, one decimal
    Energy,      // float word, three decimals
    Millivolts,  // u16 in mV, as volts with three decimals
    Int8,        // s8 in decimal
    Unsigned,    // unsigned in decimal
    Supply,      // the auxiliary supply byte
    Position,    // two u8: prefix + first + suffix + second
};

// A field of a frame shown in one label without further logic.
struct Field {
    quint32 id;
    int first;  // first frame byte, 0-7
    // For the float formats, count is 4 and first must be 0 or 4, since floatAt reads whole words.
    int count;
    Format format;
    const char* label;
    const char* prefix = "";
    const char* suffix = "";
};

// decode walks the whole table for each frame, so one frame's fields are applied in table order.
// For Position rows, prefix and suffix wrap the first of the two bytes.
constexpr Field kFields[] = {
    {ChargeLimits, 0, 4, Format::Current, "充电控制标签"},
    {ChargeLimits, 4, 4, Format::Volts1, "最高充电电压标签", "Max:", "V"},
    {DischargeLimits, 0, 4, Format::Current, "放电控制标签"},
    {DischargeLimits, 4, 4, Format::Volts1, "最低放电电压标签", "Min:", "V"},
    {CellExtremes, 2, 2, Format::Millivolts, "最高单体电压标签", "", "V"},
    {CellExtremes, 4, 2, Format::Millivolts, "最低单体电压标签", "", "V"},
    {CellExtremes, 6, 1, Format::Int8, "最高单体温度标签"},
    {CellExtremes, 7, 1, Format::Int8, "最低单体温度标签"},
    {BoardStatus, 2, 1, Format::Int8, "管理器主机温度标签"},
    {BoardStatus, 3, 1, Format::Int8, "最高BIC温度显示标签"},
    {BoardStatus, 4, 1, Format::Int8, "最低BIC温度显示标签"},
    {BoardStatus, 7, 1, Format::Supply, "低压供电12V值显示标签"},
    {ReportedEnergy, 0, 4, Format::Energy, "对外报告充电剩余容量显示标签"},
    {ReportedEnergy, 4, 4, Format::Energy, "对外报告放电剩余容量显示标签"},
    {FirmwareVersion, 0, 4, Format::Unsigned, "BMC主机版本显示"},
    {RemainingEnergy, 0, 4, Format::Energy, "剩余电量显示标签"},
    {ExtremePositions, 0, 2, Format::Position, "最高单体电压位置显示标签", "BIC-", ",Cell-"},
    {ExtremePositions, 2, 2, Format::Position, "最低单体电压位置显示标签", "BIC-", ",Cell-"},
    {ExtremePositions, 4, 2, Format::Position, "最高温度点位置显示标签", "BIC-", ",Sensor-"},
    {ExtremePositions, 6, 2, Format::Position, "最低温度点位置显示标签", "BIC-", ",Sensor-"},
    {ExtremeBoards, 0, 1, Format::Unsigned, "最高温度的BIC电路板显示标签", "", "#BIC"},
    {ExtremeBoards, 1, 1, Format::Unsigned, "最低温度的BIC电路板显示标签", "", "#BIC"},
};

// The on-demand reads: each button marks its labels "Wait" and sends its request.
struct ReadButton {
    const char* button;
    const char* request;
    std::array<const char*, 4> labels;  // unused places are null
};

// The labels set to Wait are the ones kFields fills from the answers 09A10013, 09A10021, 09A10043
// and 09A10045. Each answer id is its request id with 09A0 changed to 09A1, plus 1.
constexpr ReadButton kReadButtons[] = {
    {"读BMC主机版本按钮", "09A00012", {"BMC主机版本显示"}},
    {"读剩余KWH按钮", "09A00020", {"剩余电量显示标签"}},
    {"读最高最低电压温度所在位置按钮",
     "09A00042",
     {"最低单体电压位置显示标签", "最高温度点位置显示标签", "最低温度点位置显示标签",
      "最高单体电压位置显示标签"}},
    {"读最高最低BIC温度位置按钮",
     "09A00044",
     {"最高温度的BIC电路板显示标签", "最低温度的BIC电路板显示标签"}},
};

// Cleared by every press of the connect button.
constexpr const char* kResetLabels[] = {
    "电量标签",
    "电流标签",
    "功率标签",
    "总电压标签",
    "最高单体电压标签",
    "最低单体电压标签",
    "最高单体温度标签",
    "最低单体温度标签",
    "充电控制标签",
    "放电控制标签",
    "管理器主机温度标签",
    "最高BIC温度显示标签",
    "监视界面的安装BIC数量显示标签",
    "低压供电12V值显示标签",
    "最低BIC温度显示标签",
    "剩余电量显示标签",
};

// Converts the UTF-8 literal for the name lookup.
QLabel* labelNamed(const ControlIndex& main, const char* name) {
    return main.get<QLabel>(QString::fromUtf8(name));
}

// A float field fills a whole data word.
float floatAt(const CanFrame& frame, int first) {
    Q_ASSERT(first == 0 || first == 4);
    // An offset of 0 reads word1 and 4 reads word2. In release builds, any other offset also reads
    // word2.
    return hexToFloat(first == 0 ? frame.word1 : frame.word2);
}

// A field with its label and the texts around its value, made once rather than per frame.
struct BoundField {
    const Field* field;
    QLabel* label;
    QString prefix;
    QString suffix;
};

// Position returns early because its suffix sits between the two bytes rather than after one
// value. For example, bytes 3 and 12 with "BIC-" and ",Cell-" give "BIC-3,Cell-12".
QString fieldText(const BoundField& bound, const CanFrame& frame) {
    const Field& field = *bound.field;
    const QString& prefix = bound.prefix;
    const QString& suffix = bound.suffix;
    const auto byteAt = [&frame](int index) { return QString::number(frame.bytes(index, 1)); };
    QString value;
    switch (field.format) {
        case Format::Current:
            value = currentText(floatAt(frame, field.first));
            break;
        case Format::Volts1:
            value = formatDecimal(floatAt(frame, field.first), 1);
            break;
        case Format::Energy:
            value = formatDecimal3(floatAt(frame, field.first));
            break;
        case Format::Millivolts:
            // The value is in millivolts, so 3312 becomes "3.312".
            value = formatDecimal3(double(frame.bytes(field.first, field.count)) / 1000);
            break;
        case Format::Int8:
            // The byte's hex text is read as a signed 8-bit value, so negative temperatures show
            // with a minus sign.
            value = hexToInt8Text(frame.byteText(field.first));
            break;
        case Format::Unsigned:
            value = QString::number(frame.bytes(field.first, field.count));
            break;
        case Format::Supply:
            value = supplyVoltageText(int(frame.bytes(field.first, 1)));
            break;
        case Format::Position:
            return prefix + byteAt(field.first) + suffix + byteAt(field.first + 1);
    }
    // Most rows have no surrounding text, so the value is returned as is. Otherwise
    // QStringBuilder's % joins the three parts in a single allocation.
    if (prefix.isEmpty() && suffix.isEmpty()) return value;
    return prefix % value % suffix;
}

// The frames the status poll brings; the others answer the read buttons.
bool polled(quint32 id) {
    // Covers 0x09A10001 to 0x09A10006. The on-demand answer ids all lie above this range, so they
    // get no live group and do not age.
    return id >= ChargeLimits && id <= ReportedEnergy;
}

class PackSummaryDecoder {
public:
    PackSummaryDecoder(const ControlIndex& main, LiveTelemetry& telemetry, LiveValues& live);

    void decode(const CanFrame& frame);

private:
    void decodePackPower(const CanFrame& frame);
    void decodeContactorAndCharge(const CanFrame& frame);
    void decodeTimeEstimate(const CanFrame& frame);
    // Each polled frame's controls age together.
    void watchPolledFrames();

    const ControlIndex& main_;
    LiveTelemetry& telemetry_;
    LiveValues& live_;
    // Holds only polled ids, so decode refreshes groups for those frames alone.
    std::map<quint32, LiveValues::Group> liveGroups_;  // by frame id
    std::vector<BoundField> fields_;
    QLabel* voltage_;
    QLabel* current_;
    QLabel* power_;
    QLabel* liveVoltage_;
    QLabel* liveCurrent_;
    // The DC-charging page shows the captions of voltage_, current_ and power_.
    std::array<QLabel*, 3> chargingCopies_;
    QLabel* contactor_;
    QLabel* charge_;
    QProgressBar* chargeBar_;
    QLabel* timeEstimate_;
};

PackSummaryDecoder::PackSummaryDecoder(const ControlIndex& main, LiveTelemetry& telemetry,
                                       LiveValues& live)
    : main_(main),
      telemetry_(telemetry),
      live_(live),
      voltage_(labelNamed(main, "总电压标签")),
      current_(labelNamed(main, "电流标签")),
      power_(labelNamed(main, "功率标签")),
      liveVoltage_(labelNamed(main, "参数标定界面实时总电压值标签")),
      liveCurrent_(labelNamed(main, "参数标定界面实时电流值标签")),
      chargingCopies_{labelNamed(main, "直流充电界面BMS当前电压显示值标签"),
                      labelNamed(main, "直流充电界面BMS当前电流显示值标签"),
                      labelNamed(main, "直流充电界面电池组当前功率显示值标签")},
      contactor_(labelNamed(main, "分压继电器指示灯")),
      charge_(labelNamed(main, "电量标签")),
      chargeBar_(main.get<QProgressBar>(QStringLiteral("电量进度条"))),
      timeEstimate_(labelNamed(main, "充放电预计时间标签")) {
    // Each BoundField points into the static kFields. The label lookup is done here, so decode
    // does no name search per frame.
    for (const Field& field : kFields)
        fields_.push_back({&field, labelNamed(main, field.label), QString::fromUtf8(field.prefix),
                           QString::fromUtf8(field.suffix)});
    // This call must come after fields_ is filled, because it collects the polled fields' labels
    // from it.
    watchPolledFrames();
}

void PackSummaryDecoder::watchPolledFrames() {
    std::map<quint32, std::vector<QWidget*>> controls = {
        {PackPower, {voltage_, current_, power_, liveVoltage_, liveCurrent_}},
        {CellExtremes, {contactor_, charge_, chargeBar_}},
        {BoardStatus, {timeEstimate_}},
    };
    // The DC-charging copies join PackPower's group because decodePackPower writes them on every
    // such frame.
    for (QLabel* copy : chargingCopies_) controls[PackPower].push_back(copy);
    // The table fields of ChargeLimits, DischargeLimits, CellExtremes, BoardStatus and
    // ReportedEnergy join their frame's group. operator[] creates the groups for the first two,
    // which start without one.
    for (const BoundField& bound : fields_)
        if (polled(bound.field->id)) controls[bound.field->id].push_back(bound.label);
    for (const auto& [id, watched] : controls)
        liveGroups_[id] = live_.addGroup(watched, LivePoll::Status);
}

void PackSummaryDecoder::decode(const CanFrame& frame) {
    // frame.id is hex text, converted once for the numeric comparisons below.
    const auto id = quint32(hexToInt(frame.id));
    for (const BoundField& bound : fields_)
        if (bound.field->id == id) bound.label->setText(fieldText(bound, frame));
    if (const auto group = liveGroups_.find(id); group != liveGroups_.end())
        live_.refreshed(group->second);
    // Only these three frames need logic beyond the table. Every other id, including the on-demand
    // answers, is fully handled by the loop above.
    switch (id) {
        case PackPower:
            decodePackPower(frame);
            break;
        case CellExtremes:
            decodeContactorAndCharge(frame);
            break;
        case BoardStatus:
            decodeTimeEstimate(frame);
            break;
        default:
            break;
    }
}

void PackSummaryDecoder::decodePackPower(const CanFrame& frame) {
    // Word 1 holds amperes and word 2 holds volts. Power is their product, so 10 A at 400 V passes
    // 4000 to powerText.
    const float amperes = floatAt(frame, 0);
    const float volts = floatAt(frame, 4);
    voltage_->setText(formatDecimal(volts, 1) + QLatin1Char('V'));
    liveVoltage_->setText(formatDecimal(volts, 5) + QLatin1Char('V'));
    current_->setText(currentText(amperes));
    liveCurrent_->setText(formatDecimal(amperes, 5) + QLatin1Char('A'));
    power_->setText(powerText(double(amperes) * double(volts)));

    const QLabel* sources[] = {voltage_, current_, power_};
    // The copies take the already formatted text, so the DC-charging page matches the running page
    // exactly.
    for (int i = 0; i < 3; ++i) chargingCopies_[i]->setText(sources[i]->text());

    // The live values on the parameter pages blink once per frame.
    const quint32 next = colourOf(liveCurrent_, ColourRole::Background) == colour::LightGrey
                             ? colour::White
                             : colour::LightGrey;
    for (QLabel* label : chargingCopies_) setBackground(label, next);
    setBackground(liveVoltage_, next);
    setBackground(liveCurrent_, next);
    telemetry_.setPackPower(double(volts), double(amperes));
}

void PackSummaryDecoder::decodeContactorAndCharge(const CanFrame& frame) {
    const auto bits = frame.bytes(0, 2);
    // Bit 15 of bytes 0-1 is the contactor state. For example, 0x83E8 shows ON, and its low ten
    // bits, 0x3E8 = 1000, give "100.0%".
    const bool contactorClosed = bits & 0x8000;
    contactor_->setText(contactorClosed ? QStringLiteral("ON") : QStringLiteral("OFF"));
    setBackground(contactor_, contactorClosed ? colour::Green : colour::Black);
    setTextColour(contactor_, contactorClosed ? colour::Black : colour::White);

    const int permille = int(bits & 0x3FF);  // 0.1 % steps, up to 102.3 %
    charge_->setText(formatDecimal(permille / 10.0, 1) + QLatin1Char('%'));
    // The bar uses integer division and a clamp, so 99.9 % shows 99 and 102.3 % shows 100.
    setProgressValue(chargeBar_, std::clamp(permille / 10, 0, 100));
    // Bytes 2-3 and 4-5 are the same raw millivolt values shown as the highest and lowest cell
    // voltage.
    telemetry_.setCellExtremes(permille / 10.0, int(frame.bytes(2, 2)), int(frame.bytes(4, 2)));
}

void PackSummaryDecoder::decodeTimeEstimate(const CanFrame& frame) {
    // The text depends on the display language at the moment the frame arrives.
    const auto field = std::uint16_t(frame.bytes(5, 2));
    timeEstimate_->setText(timeEstimateText(field, displayLanguage(main_)));
}

void connectReadButtons(const ControlIndex& main, Gateway& gateway) {
    for (const ReadButton& entry : kReadButtons) {
        QList<QLabel*> labels;
        // Null slots of the four-place array are skipped, so a button may clear fewer labels.
        for (const char* name : entry.labels)
            if (name) labels.append(labelNamed(main, name));
        auto* button = main.get<QAbstractButton>(QString::fromUtf8(entry.button));
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [labels, &gateway, request = entry.request] {
                             for (QLabel* label : labels) label->setText(WaitText);
                             gateway.sendCanFrame(request, "FFFFFFFF", "FFFFFFFF");
                         });
    }
}

}  // namespace

void installPackSummary(MainContext& window) {
    // A shared_ptr lets the router's copies of the lambda share one decoder. Its reference members
    // need the controls, telemetry and live values to outlive that decoder.
    auto decoder = std::make_shared<PackSummaryDecoder>(window.controls(), window.telemetry(),
                                                        window.liveValues());
    window.router().setDecoder(DecoderSlot::PackSummary,
                               [decoder](const CanFrame& frame) { decoder->decode(frame); });
    connectReadButtons(window.controls(), window.gateway());
}

void resetSummaryDisplay(const ControlIndex& main) {
    // Every name in kResetLabels is looked up and used directly, so each one must exist among the
    // controls.
    for (const char* name : kResetLabels) labelNamed(main, name)->setText(QStringLiteral("*"));
    main.get<QProgressBar>(QStringLiteral("电量进度条"))->setValue(0);
    main.get<QLineEdit>(QStringLiteral("新密码编辑框"))->clear();
    main.get<QLineEdit>(QStringLiteral("重复输入密码编辑框"))->clear();
}

void refreshRunningLamp(const ControlIndex& main, FrameRouter& router) {
    auto* lamp = main.widget(QStringLiteral("运行信息指示灯"));
    // When no complete set is reported, the lamp is set to light grey only if it is not grey
    // already.
    if (router.takeSummaryComplete())
        setFill(lamp, colour::Cyan);
    else if (colourOf(lamp, ColourRole::Fill) != colour::LightGrey)
        setFill(lamp, colour::LightGrey);
}

}  // namespace bms
