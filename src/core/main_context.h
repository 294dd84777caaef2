#pragma once

// What the pages and secondary windows reach of the main window: its controls, the connection
// state and the services that live as long as the program. The main window provides it; the
// pages and windows depend on this interface, never on the main window itself.

#include "core/connection_state.h"
#include "core/frame_log.h"
#include "core/frame_router.h"

class QWidget;

namespace bms {

class ControlIndex;
class Gateway;
class LiveTelemetry;
class LiveValues;
class LinkManager;
class RequestTracker;
class Session;
class WindowRegistry;

class MainContext {
public:
    // The main window as a widget: the parent of message boxes and of objects that live as
    // long as it does.
    virtual QWidget& widget() = 0;
    virtual const ControlIndex& controls() const = 0;
    virtual Gateway& gateway() = 0;
    virtual FrameRouter& router() = 0;
    virtual FrameLog& frameLog() = 0;
    virtual WindowRegistry& windows() = 0;
    virtual ConnectionFlags& flags() = 0;
    virtual ErrorState& errors() = 0;
    virtual LinkManager& links() = 0;
    virtual Session& session() = 0;
    // What the running decoders last learnt about the pack.
    virtual LiveTelemetry& telemetry() = 0;
    // When the main window's live values were refreshed, and which of them are stale.
    virtual LiveValues& liveValues() = 0;
    // The answer deadline of every request, and the observers of writes and their outcomes.
    virtual RequestTracker& requests() = 0;

protected:
    ~MainContext() = default;
};

}  // namespace bms
