/*
 * Reads and saves four text settings of a WiFi module, each a run of four-byte registers in block
 * 2, plus a firmware version and a connection test served by a RegisterEngine. A read or save
 * button turns a setting into a run of frames, and queueRun appends them to queued_. A
 * PausedSequence drains queued_ through sendNext one frame at a time with a 100 ms pause. It
 * clears the setting's TextAssembly at a run's first frame and registers the value label with the
 * request tracker at its last. Replies come through the decoder from installWifiWindow and pass
 * from decode to decodeText, which finds the setting and word by address and shows the text once
 * every word is in.
 */
#include "accessories/wifi_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accessories/accessory_form.h"
#include "accessories/gbk_text.h"
#include "accessories/wifi_state.h"
#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "core/request_tracker.h"
#include "modules/register_engine.h"

namespace bms {
namespace {

using wifi::TextKind;
using wifi::TextSetting;

// Text settings span eight words, or 32 bytes, and the port two words, or 8 bytes; splitWords pads
// to these sizes.
constexpr int kTextBlockBytes = 32;
constexpr int kPortBlockBytes = 8;
// A text's GBK encoding must be 2 to 30 bytes, so at least two zero bytes always follow it in its
// 32-byte block.
constexpr int kMinTextBytes = 2;
constexpr int kMaxTextBytes = 30;
constexpr int kMaxPortDigits = 8;
constexpr qint64 kMaxPort = 32766;
constexpr int kFramePause = 100;  // milliseconds after each frame of a run
constexpr int kTextBlock = 2;
const QString kReadValue = QStringLiteral("00000000");

// Each text setting starts 0x20 after the one before, since eight words × 4 bytes = 32 = 0x20; the
// port at 0x60 spans 0x60 to 0x67.
constexpr TextSetting kSettings[] = {
    {"PCS安装数量标题标签", "WiFi名称", "WiFi名称值显示标签", "读取WiFi名称按钮", "WiFi名称编辑框",
     "保存WiFi名称按钮", 0x00, 8, TextKind::Plain},
    {"PCS安装数量标题标签1", "WiFi密码", "WiFi密码值显示标签", "读取WiFi密码按钮", "WiFi密码编辑框",
     "保存WiFi密码按钮", 0x20, 8, TextKind::Secret},
    {"PCS安装数量标题标签2", "服务器地址", "服务器地址值显示标签", "读取服务器地址按钮",
     "服务器地址编辑框", "保存服务器地址按钮", 0x40, 8, TextKind::Plain},
    {"PCS安装数量标题标签3", "服务器端口", "服务器端口值显示标签", "读取服务器端口按钮",
     "服务器端口编辑框", "保存服务器端口按钮", 0x60, 2, TextKind::Port},
};

constexpr RegisterChannel kWifiChannels[] = {{"20000000", "20000001"}};

constexpr RegisterRow kWifiRegisters[] = {
    {.valueLabel = "固件版本值显示标签",
     .readButton = "读取固件版本按钮",
     .block = 1,
     .kind = ValueKind::Word32,
     .read = ReadForm::Sized,
     .format = show::decimal(),
     .ack = AckReply::Ignore},
    // The connection test: a command whose acknowledgement shows "Done".
    {.valueLabel = "联网测试命令反馈标签", .format = show::hidden()},
};
// The test row has no buttons; the constructor's Test button writes to it directly.
constexpr const RegisterRow& kTestCommand = kWifiRegisters[1];

// Pads with zero bytes or cuts to blockBytes, then renders each four bytes as eight uppercase hex
// digits; port 8080 gives bytes 38 30 38 30, so words "38303830" and "00000000".
QStringList splitWords(const QByteArray& bytes, int blockBytes) {
    QByteArray block = bytes;
    block.resize(blockBytes, '\0');
    QStringList words;
    for (int i = 0; i < blockBytes; i += 4)
        words.append(QString::fromLatin1(block.sliced(i, 4).toHex().toUpper()));
    return words;
}

// The setting whose register run holds the address.
int settingAt(std::uint32_t address) {
    // Example: 0x24 falls in the password run, 0x20 to 0x3F, as its word 1, while 0x68 lies past
    // the port's two words and gives -1.
    for (int i = 0; i < int(std::size(kSettings)); ++i)
        if (address >= kSettings[i].firstAddress &&
            address < kSettings[i].firstAddress + 4 * std::uint32_t(kSettings[i].words))
            return i;
    return -1;
}

// What a setting's save accepts: a port number, or a text whose GBK bytes fit the block.
AcceptedInput wifiAccepted(const TextSetting& setting) {
    if (setting.kind == TextKind::Port)
        return {.form = AcceptedInput::Form::Integer, .low = 1, .high = double(kMaxPort)};
    return {.form = AcceptedInput::Form::Text,
            .low = kMinTextBytes,
            .high = kMaxTextBytes,
            .encoding = "GBK"};
}

}  // namespace

namespace wifi {

std::optional<QStringList> textWords(const QString& text, int bytes) {
    const std::optional<QByteArray> encoded = gbk::encode(text);
    // Text that GBK cannot encode, or whose encoding falls outside 2 to 30 bytes, is refused.
    if (!encoded || encoded->size() < kMinTextBytes || encoded->size() > kMaxTextBytes)
        return std::nullopt;
    return splitWords(*encoded, bytes);
}

std::optional<QStringList> portWords(const QString& text) {
    // Text longer than eight characters, or failing isUnsignedInteger, is refused before the 1 to
    // 32766 range check.
    if (text.size() > kMaxPortDigits || !isUnsignedInteger(text)) return std::nullopt;
    const std::optional<qint64> port = integerInRange(text, 1, kMaxPort);
    if (!port) return std::nullopt;
    // The port travels as its decimal digits, not as a binary number.
    return splitWords(QByteArray::number(*port), kPortBlockBytes);
}

QByteArray wordBytes(QLatin1StringView word2) {
    QByteArray bytes;
    // Each pair of hex digits becomes a byte, and zero bytes are dropped wherever they fall, so
    // "31003200" yields 0x31 0x32.
    for (int i = 0; i < 4; ++i)
        if (const auto byte = char(hexToInt(word2.sliced(2 * i, 2)))) bytes.append(byte);
    return bytes;
}

}  // namespace wifi

WifiWindow::WifiWindow(MainContext& main, WifiState& state, QWidget* parent)
    : QWidget(parent), main_(main), state_(state) {
    setWindowTitle(QStringLiteral("WIFI设置窗口"));
    auto* top = new QGridLayout;
    top->addWidget(makeLabel("固件版本标题标签1",
                             "本页设置仅针对WIFI-R7730（AT），其它型号WIFI模块不在本页设置"),
                   0, 0, 1, 3);
    top->addWidget(makeLabel("固件版本标题标签", "固件版本"), 1, 0);
    top->addWidget(makeLabel("固件版本值显示标签", "*"), 1, 1);
    top->addWidget(makeButton("读取固件版本按钮", "Read"), 1, 2);
    top->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildSettingsGroup());
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));
    layout->addStretch(1);

    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, kWifiChannels, kWifiRegisters);
    // Read all runs the engine's version read first, then each setting's Read button with its
    // value label.
    bindReadAllBar(main, *controls_, [this] {
        std::vector<ReadAllStep> steps = engine_->readAllSteps();
        for (const TextSetting& setting : kSettings)
            addButtonRead(steps, controls_->get<QPushButton>(setting.readButton),
                          controls_->get<QLabel>(setting.value));
        return steps;
    });
    // Each lambda keeps its setting index, which read and save use to pick the row of kSettings.
    for (int i = 0; i < int(std::size(kSettings)); ++i) {
        connect(controls_->get<QPushButton>(kSettings[i].readButton), &QPushButton::clicked, this,
                [this, i] { read(i); });
        connect(controls_->get<QPushButton>(kSettings[i].saveButton), &QPushButton::clicked, this,
                [this, i] { save(i); });
    }
    for (const TextSetting& setting : kSettings)
        setInputHint(controls_->widget(QString::fromUtf8(setting.editor)), wifiAccepted(setting),
                     displayLanguage(main.controls()));
    // The test write goes straight through the engine, not through the queue of runs.
    connect(controls_->get<QPushButton>("发送联网测试命令按钮"), &QPushButton::clicked, this,
            [this] { engine_->write(kTestCommand, QStringLiteral("01000000")); });
}

// The window going away ends a run: the sequence is a member.
WifiWindow::~WifiWindow() = default;

QWidget* WifiWindow::buildSettingsGroup() {
    auto* group = makeGroup("分组框1", "WiFi");
    auto* grid = new QGridLayout(group);
    int line = 0;
    for (const TextSetting& setting : kSettings)
        addSettingLine(grid, line++,
                       {setting.title, setting.titleCaption, setting.value, setting.readButton,
                        setting.editor, setting.saveButton},
                       "Read", "Save");
    // No password is built in, and none is shown.
    auto* password = group->findChild<QLineEdit*>(QStringLiteral("WiFi密码编辑框"));
    password->setEchoMode(QLineEdit::Password);
    // The port editor starts at 10000, inside 1 to 32766.
    group->findChild<QLineEdit*>(QStringLiteral("服务器端口编辑框"))
        ->setText(QStringLiteral("10000"));
    grid->addWidget(makeLabel("联网测试", "测试联网并开机自动连接"), line, 0);
    grid->addWidget(makeLabel("联网测试命令反馈标签", "*"), line, 1);
    grid->addWidget(makeButton("发送联网测试命令按钮", "Test"), line, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

void WifiWindow::read(int setting) {
    const TextSetting& text = kSettings[setting];
    QList<std::pair<QString, QString>> frames;
    // One read frame per word, at firstAddress + 4k, so the port reads 0x60 and 0x64.
    for (int k = 0; k < text.words; ++k)
        frames.append(
            {readWord1(ReadForm::Sized, kTextBlock, text.firstAddress + 4 * k), kReadValue});
    queueRun(setting, frames);
}

void WifiWindow::save(int setting) {
    const TextSetting& text = kSettings[setting];
    const QString typed = controls_->get<QLineEdit>(text.editor)->text();
    const std::optional<QStringList> words = text.kind == TextKind::Port
                                                 ? wifi::portWords(typed)
                                                 : wifi::textWords(typed, kTextBlockBytes);
    // A refused value raises an error naming the setting's title and editor; nothing is queued and
    // the label keeps its text.
    if (!words) {
        main_.errors().raise(refusalDetail(controls_->get<QLabel>(text.title)->text(),
                                           controls_->widget(QString::fromUtf8(text.editor)),
                                           displayLanguage(main_.controls())));
        return;
    }
    QList<std::pair<QString, QString>> frames;
    for (int k = 0; k < text.words; ++k)
        frames.append(
            {writeWord1(ValueKind::Word32, kTextBlock, text.firstAddress + 4 * k), words->at(k)});
    // A password is never recorded in the clear.
    queueRun(setting, frames, text.kind == TextKind::Secret ? QString(typed.size(), u'*') : typed);
}

// The engineer reads or saves the rows one after another without waiting for each run: every
// run is sent in turn, none refused.
void WifiWindow::queueRun(int setting, const QList<std::pair<QString, QString>>& frames,
                          const std::optional<QString>& valueSent) {
    auto* label = controls_->get<QLabel>(kSettings[setting].value);
    // The text shown before Wait travels with every frame, so the run's last frame can hand it to
    // the tracker.
    const QString shownBefore = label->text();
    label->setText(WaitText);
    // Only the first frame starts a run and only the last ends it; a one-word run would be both.
    for (int k = 0; k < frames.size(); ++k)
        queued_.push_back({setting, k == 0, frames[k].first, frames[k].second,
                           k == frames.size() - 1, valueSent, shownBefore});
    // A sequence already running finds the new frames at the back of queued_, so runs go out in
    // the order they were pressed.
    if (!pauses_.running()) pauses_.start([this] { return sendNext(); });
}

int WifiWindow::sendNext() {
    // An empty queue ends the sequence, and queueRun starts it again when more frames come.
    if (queued_.empty()) return PausedSequence::kFinished;
    const QueuedFrame frame = std::move(queued_.front());
    queued_.pop_front();
    // Words of an earlier run must not complete or mix into this one.
    if (frame.startsRun) state_.settings[frame.setting].clear();
    if (frame.endsRun) {
        const TextSetting& text = kSettings[frame.setting];
        auto* label = controls_->get<QLabel>(text.value);
        if (frame.valueSent) {
            // The record names the run's last frame; a password's words are masked with it.
            // It records what the label showed before the run, which it shows for that moment.
            const QString word2 = text.kind == TextKind::Secret ? QString(8, u'*') : frame.word2;
            label->setText(frame.shownBefore);
            main_.requests().startWrite(label, *frame.valueSent, QByteArrayView("20000000"),
                                        frame.word1.toLatin1(), word2.toLatin1());
            label->setText(WaitText);
        } else {
            // A read run registers a pending read, answered in decodeText once every word is in.
            main_.requests().startRead(label);
        }
    }
    engine_->send(0, frame.word1, frame.word2);
    // Every frame, the last included, is followed by a 100 ms pause before sendNext runs again.
    return kFramePause;
}

void WifiWindow::decode(const CanFrame& frame) {
    if (!engine_->decode(frame)) return;
    const RegisterReply reply = classifyReply(frame.word1);
    // Only block-2 replies reach decodeText; other frames the engine accepts get nothing more
    // here.
    if (reply.block == kTextBlock) decodeText(frame, reply.address, reply.acknowledgement);
}

// Only the exact operation of each word counts: "B2" acknowledges a word written, "32" carries
// a word read.
void WifiWindow::decodeText(const CanFrame& frame, std::uint32_t address, bool acknowledgement) {
    const int setting = settingAt(address);
    if (setting < 0) return;
    const TextSetting& text = kSettings[setting];
    const std::uint32_t offset = address - text.firstAddress;
    const QString expected = acknowledgement ? writeWord1(ValueKind::Word32, kTextBlock, address)
                                             : readWord1(ReadForm::Sized, kTextBlock, address);
    // A reply between word boundaries, or with a different operation form, is ignored; the compare
    // ignores case.
    if (offset % 4 != 0 || frame.word1.compare(expected, Qt::CaseInsensitive) != 0) return;
    // Example: a password reply at 0x3C has offset 0x1C and is word 7 of 8.
    const int word = int(offset / 4);
    TextAssembly& assembly = state_.settings[setting];
    if (acknowledgement) {
        if (assembly.acknowledge(word, text.words)) {
            auto* label = controls_->get<QLabel>(text.value);
            label->setText(QStringLiteral("Done"));
            // The outcome is reported only when the tracker's answer for the label returns true.
            if (main_.requests().answer(label))
                main_.requests().report(label, RequestOutcome::Done, label->text());
        }
        return;
    }
    // Each word's zero bytes are stripped before storing, so the joined text carries none.
    if (const std::optional<QByteArray> bytes =
            assembly.receive(word, text.words, wifi::wordBytes(frame.word2))) {
        // The label is answered first, then overwritten with the decoded text.
        main_.requests().answer(controls_->get<QLabel>(text.value));
        showText(setting, *bytes);
    }
}

void WifiWindow::showText(int setting, const QByteArray& bytes) {
    const TextSetting& text = kSettings[setting];
    const QString decoded = gbk::decode(bytes);
    // A password shows one star per decoded character, never its text.
    controls_->get<QLabel>(text.value)
        ->setText(text.kind == TextKind::Secret ? QString(decoded.size(), u'*') : decoded);
}

void installWifiWindow(MainContext& main, WifiState& state) {
    WindowRegistry& windows = main.windows();
    // Every window the factory builds gets the same WifiState.
    windows.setFactory(WindowId::Wifi, [&main, &state] { return new WifiWindow(main, state); });
    // Frames are dropped while no WifiWindow is found in the registry.
    main.router().setDecoder(DecoderSlot::Wifi, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<WifiWindow*>(windows.find(WindowId::Wifi)))
            window->decode(frame);
    });
}

}  // namespace bms
