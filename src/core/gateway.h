#pragma once

// Sending and the first stage of receiving: every line the tool sends goes through sendLine,
// every CAN request through sendCanFrame, and every received line through dispatchLine, which
// answers hellos, handles the login and password-change results and routes CAN frames.

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace bms {

class ControlIndex;
class ErrorState;
class FrameLog;
class FrameRouter;
class RequestTracker;
struct ConnectionFlags;

// Where sendLine writes: the serial port or the TCP client.
class LinkWriter {
public:
    virtual ~LinkWriter() = default;
    virtual void writeSerial(QByteArrayView line) = 0;
    virtual void writeTcp(QByteArrayView line) = 0;
};

class Gateway : public QObject {
    Q_OBJECT
public:
    Gateway(const ControlIndex& main, ConnectionFlags& flags, ErrorState& errors, FrameLog& log,
            FrameRouter& router, QObject* parent = nullptr);

    void setLinkWriter(LinkWriter* writer) { writer_ = writer; }
    // Told when the answer to a password change comes.
    void setRequestTracker(RequestTracker* requests) { requests_ = requests; }

    // Writes a complete line on the chosen link ("S" before the kind in remote network mode),
    // shows it in the frame monitor and notes that a line went out. A line on a closed link
    // is lost.
    void sendLine(QByteArrayView line);
    // Refused with an error while the connection is closed.
    void sendCanFrame(QByteArrayView id, QByteArrayView word1, QByteArrayView word2);
    void dispatchLine(QByteArrayView line);

    // The connection is open while the connect button offers to stop it.
    bool connectionOpen() const;
    // The BMC number of the edit box as 8 hex digits.
    QByteArray bmcHex() const;
    void raiseError();

signals:
    // A rejected login or an accepted password change: close the link as the connect button
    // does.
    void closeRequested();

private:
    bool remoteLinkOpen() const;
    bool acceptSender(QLatin1StringView bmcField);
    void answerLoginRequest();
    void handleLoginResult(QLatin1StringView result);
    void handlePasswordChangeResult(QLatin1StringView result);
    void routeCanFrame(QLatin1StringView id, QLatin1StringView word1, QLatin1StringView word2);
    void log(const char* chinese, const char* english);

    const ControlIndex& main_;
    ConnectionFlags& flags_;
    ErrorState& errors_;
    FrameLog& log_;
    FrameRouter& router_;
    LinkWriter* writer_ = nullptr;
    RequestTracker* requests_ = nullptr;

    QRadioButton* serialLink_;
    QRadioButton* networkLink_;
    QComboBox* networkMode_;
    QLineEdit* bmcNumber_;
    QLineEdit* remotePassword_;
    QAbstractButton* connectButton_;
    QLabel* passwordChangeStatus_;
};

// The error notice's line for a request refused because the link is closed.
QString notConnectedDetail(const ControlIndex& main);

}  // namespace bms
