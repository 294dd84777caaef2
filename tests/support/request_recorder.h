#pragma once

// Keeps every write the request tracker reports and every outcome, for tests to look at.

#include <QList>

#include "core/request_observer.h"

namespace bms::test {

struct RequestRecorder : RequestObserver {
    QList<SentRequest> sent;
    QList<RequestEnd> ended;
    void requestSent(const SentRequest& request) override { sent.append(request); }
    void requestEnded(const RequestEnd& end) override { ended.append(end); }
};

}  // namespace bms::test
