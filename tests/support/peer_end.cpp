/*
 * Tells how a TCP peer ended a connection by waiting for the socket to become readable, then
 * reading one byte: a zero-byte read is an orderly end, a failed read with connection reset is a
 * reset, and anything else is Other.
 */
#include "support/peer_end.h"

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <winsock2.h>
#else
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#endif

namespace bms::test {

#ifdef Q_OS_WIN

PeerEnd waitForPeerEnd(qintptr descriptor, int timeoutMs) {
    WSAPOLLFD ready{SOCKET(descriptor), POLLRDNORM, 0};
    // A timeout (0) and a poll failure (-1) both count as Silent.
    if (WSAPoll(&ready, 1, timeoutMs) != 1) return PeerEnd::Silent;
    char byte = 0;
    const int read = ::recv(SOCKET(descriptor), &byte, 1, 0);
    if (read == 0) return PeerEnd::Orderly;
    return read < 0 && WSAGetLastError() == WSAECONNRESET ? PeerEnd::Reset : PeerEnd::Other;
}

#else

PeerEnd waitForPeerEnd(qintptr descriptor, int timeoutMs) {
    pollfd ready{int(descriptor), POLLIN, 0};
    // As on Windows, a timeout or poll failure is Silent.
    if (::poll(&ready, 1, timeoutMs) != 1) return PeerEnd::Silent;
    char byte = 0;
    // Cleared first so the reset check sees only this recv's error.
    errno = 0;
    const ssize_t read = ::recv(int(descriptor), &byte, 1, 0);
    if (read == 0) return PeerEnd::Orderly;
    return read < 0 && errno == ECONNRESET ? PeerEnd::Reset : PeerEnd::Other;
}

#endif

}  // namespace bms::test
