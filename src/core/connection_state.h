#pragma once

// Flags of the connection life cycle, shared by the gateway and the session. All but
// lineSentFlag are cleared at every press of the connect button.

namespace bms {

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
// the error notice.
class ErrorState {
public:
    void raise() { raised_ = true; }
    bool isRaised() const { return raised_; }
    void clear() { raised_ = false; }

private:
    bool raised_ = false;
};

}  // namespace bms
