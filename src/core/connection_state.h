#pragma once

// Flags of the connection life cycle, shared by the gateway and the session. All but
// lineSentFlag are cleared at every press of the connect button.

#include <QString>

namespace bms {

// The items of the network mode combo box `网络模式选择框`.
inline constexpr int kRemoteMode = 0;  // "Remote network": through the relay server
inline constexpr int kDirectMode = 1;  // "Direct network": straight to a networked gateway
// The longest password a password change sends.
inline constexpr int kMaxPasswordLength = 11;

struct ConnectionFlags {
    bool loggedIn = false;          // the relay accepted the password
    bool bicCountKnown = false;     // the installed BIC count has been read
    bool relayBindPending = false;  // the relay has not yet acknowledged the hello
    bool lineSentFlag = false;      // a line went out since the last status refresh

    void clearOnConnectPress() {
        loggedIn = false;
        bicCountKnown = false;
        relayBindPending = false;
    }
};

// raiseError only sets this flag; the status refresh turns it into the ERR lamp, one beep and
// the error notice. A refused input also says which field refused it and what it accepts; the
// notice shows that below its own text until the next error.
class ErrorState {
public:
    void raise() {
        raised_ = true;
        detail_.clear();
    }
    void raise(const QString& detail) {
        raised_ = true;
        detail_ = detail;
    }
    bool isRaised() const { return raised_; }
    const QString& detail() const { return detail_; }
    void clear() { raised_ = false; }

private:
    bool raised_ = false;
    QString detail_;
};

}  // namespace bms
