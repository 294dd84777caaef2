#pragma once

// WifiWindow: the WiFi network module. Its settings (network name, password, relay server
// address and port) are texts in runs of register words, written and read one word every
// 100 ms by a sequence the window owns; a run clicked while another goes on follows it. The
// firmware version and a connection test are single registers.

#include <QWidget>

#include <deque>
#include <memory>
#include <optional>

#include "modules/paused_sequence.h"

namespace bms {

class ControlIndex;
class MainContext;
class RegisterEngine;
struct CanFrame;
struct WifiState;

namespace wifi {

enum class TextKind : quint8 { Plain, Secret, Port };

struct TextSetting {
    const char* title;
    const char* titleCaption;
    const char* value;
    const char* readButton;
    const char* editor;
    const char* saveButton;
    std::uint32_t firstAddress;
    int words;
    TextKind kind;
};

// The word-2 texts that save `text` into a block of `bytes` bytes: its GBK bytes, zero-filled,
// four to a word; none when the text has no GBK form or is not 2 to 30 bytes long.
std::optional<QStringList> textWords(const QString& text, int bytes);
// The port as the module keeps it: the decimal text of a number 1..32766 typed as at most eight
// digits, zero-filled to eight bytes; none for anything else.
std::optional<QStringList> portWords(const QString& text);
// The bytes of a received word without its zero bytes.
QByteArray wordBytes(QLatin1StringView word2);

}  // namespace wifi

class WifiWindow : public QWidget {
    Q_OBJECT
public:
    WifiWindow(MainContext& main, WifiState& state, QWidget* parent = nullptr);
    ~WifiWindow() override;

    void decode(const CanFrame& frame);
    PausedSequence& pauses() { return pauses_; }

private:
    struct QueuedFrame {
        int setting;
        bool startsRun;  // the first frame of a read or a save
        QString word1;
        QString word2;
        bool endsRun = false;  // its answer completes the run: the deadline starts here
        std::optional<QString> valueSent = std::nullopt;  // a save: what the record shows
        QString shownBefore = {};  // the label before the run, for the record of a save
    };

    QWidget* buildSettingsGroup();
    void read(int setting);
    void save(int setting);
    // Queues the run's frames behind those of earlier runs; they go out one every 100 ms.
    void queueRun(int setting, const QList<std::pair<QString, QString>>& frames,
                  const std::optional<QString>& valueSent = std::nullopt);
    // Sends the next queued frame; the pause before the one after it.
    int sendNext();
    void decodeText(const CanFrame& frame, std::uint32_t address, bool acknowledgement);
    void showText(int setting, const QByteArray& bytes);

    MainContext& main_;
    WifiState& state_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
    std::deque<QueuedFrame> queued_;
    PausedSequence pauses_;
};

void installWifiWindow(MainContext& main, WifiState& state);

}  // namespace bms
