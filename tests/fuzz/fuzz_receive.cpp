// Arbitrary bytes from the wire through the receive path of a main window with every window
// open: line assembly as on either link, dispatch, routing and every decoder.
//
// The first byte chooses how the rest is read:
//   0: a TCP byte stream, 1: a serial byte stream; both cut into blocks as a socket delivers
//      them (the second byte gives the block size);
//   2: CAN frames built on the routing table: 13 bytes a frame, the first choosing a row of
//      the table, the next four completing a prefix row's identifier with hex digits, the last
//      eight the two data words. Every decoder the table knows is reached without the fuzzer
//      having to guess identifiers.

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/frame_router.h"
#include "core/gateway.h"
#include "core/line_assembler.h"
#include "core/line_protocol.h"
#include "fuzz_window.h"
#include "ui/main_window.h"

namespace {

constexpr std::size_t kFrameRecordSize = 13;
const QByteArrayView kBmcHex("075BCD15");

QByteArray hexOf(const std::uint8_t* bytes, std::size_t count) {
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(count)).toHex().toUpper();
}

void feedStream(bms::Gateway& gateway, bms::LineAssembler::Framing framing,
                const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const std::size_t block = std::max<std::size_t>(1, data[0]);
    ++data;
    --size;
    bms::LineAssembler lines(framing);
    const auto sink = [&gateway](QByteArrayView line) {
        gateway.dispatchLine(line);
        return true;
    };
    for (std::size_t at = 0; at < size; at += block) {
        const std::size_t count = std::min(block, size - at);
        lines.append(QByteArrayView(reinterpret_cast<const char*>(data + at), qsizetype(count)),
                     sink);
    }
}

void feedFrames(bms::Gateway& gateway, const std::uint8_t* data, std::size_t size) {
    const auto table = bms::routeTable();
    for (; size >= kFrameRecordSize; data += kFrameRecordSize, size -= kFrameRecordSize) {
        const bms::Route& route = table[data[0] % table.size()];
        QByteArray id(route.id, route.length);
        id.append(hexOf(data + 1, 4).left(8 - route.length));
        const QByteArray line =
            bms::buildLine(kBmcHex, "7", {id, hexOf(data + 5, 4), hexOf(data + 9, 4)});
        gateway.dispatchLine(line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bms::fuzz::startApplication(argc, argv);
    bms::fuzz::fuzzWindow(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    bms::Gateway& gateway = bms::fuzz::fuzzWindow(true).gateway();
    switch (data[0] % 3) {
        case 0:
            feedStream(gateway, bms::LineAssembler::Framing::CarriageReturnLineFeed, data + 1,
                       size - 1);
            break;
        case 1:
            feedStream(gateway, bms::LineAssembler::Framing::LineFeed, data + 1, size - 1);
            break;
        default:
            feedFrames(gateway, data + 1, size - 1);
    }
    bms::fuzz::processEventsSometimes();
    return 0;
}
