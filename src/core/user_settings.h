#pragma once

// The user settings line "bms_user.txt": nine or ten fields, each followed by a comma, no line
// end.
//   1 server address, 2 server port, 3 remote password in clear (files of earlier versions
//   only), 4 BMC number, 5 language ("0" English, anything else Chinese), 6 serial port item
//   index, 7 network mode item index, 8 link ("0" serial, anything else network), 9 serial
//   port name (optional; readers of eight fields ignore it), 10 automatic reconnection ("1"
//   on; written only when on, so that the file of an engineer who never chose it stays as it
//   was), 11 answer deadline in seconds, 12 verification after saving ("0" off). Fields 10 to 12
//   are written only as far as one of them differs from its default ("0" in field 10 then).
// Parsing and formatting only; applying the values to the window is SettingsStore's job.

#include <QString>

namespace bms {

struct UserSettings {
    QString serverAddress{};
    QString serverPort = QStringLiteral("0");
    // Field 3 as found in the file. Written back only while moving it into the protected
    // credential store has not been confirmed; otherwise empty.
    QString clearPassword{};
    QString bmcNumber = QStringLiteral("0");
    bool chinese = false;
    int serialPortIndex = 0;   // not clamped here: the item count belongs to the window
    int networkModeIndex = 0;  // 0 "Remote network", 1 "Direct network"
    bool serialLink = true;
    QString serialPortName{};
    bool autoReconnect = false;
    int answerDeadlineMs = kDefaultAnswerDeadlineMs;  // 500..30000
    bool verifyAfterSave = true;

    static constexpr int kDefaultAnswerDeadlineMs = 2000;
    static constexpr int kMinAnswerDeadlineMs = 500;
    static constexpr int kMaxAnswerDeadlineMs = 30000;
    // Seconds as typed ("2", "0.5"): missing, unreadable or 0 gives the default, anything else
    // is held to 0.5..30 s.
    static int deadlineFromSeconds(const QString& text);
    static QString secondsText(int milliseconds);

    // A missing field reads as "0", except fields 1, 3 and 9, which read as empty, so that a
    // short or missing file never yields a password or a port name. A line end after the
    // last field (added by a text editor) is ignored.
    static UserSettings parse(const QString& line);

    // The whole file content. Commas, CR and LF are removed from the text fields so that a
    // value can never shift the fields after it.
    QString format() const;

    bool operator==(const UserSettings&) const = default;
};

}  // namespace bms
