#pragma once

// How the peer of a TCP connection ended it, read from the socket itself before Qt sees it: Qt
// reports an orderly end and a reset alike. The system calls differ between Windows and other
// systems; this file keeps them in one place for the tests.

#include <QtGlobal>

namespace bms::test {

enum class PeerEnd {
    Orderly,  // the read saw the end of the data
    Reset,    // the read failed with a connection reset
    Other,    // data arrived, or the read failed otherwise
    Silent,   // nothing arrived within the time
};

// Waits up to `timeoutMs` for the socket to become readable, then reads one byte.
PeerEnd waitForPeerEnd(qintptr descriptor, int timeoutMs);

}  // namespace bms::test
