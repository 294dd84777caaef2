// What a received line costs the main window, counted rather than timed: during a burst of
// summary frames through the receive path (dispatch, routing, the decoders, the live values'
// ages, the colours that blink per frame, the trend and the status line), no property is looked
// up by name, and each line allocates only a few heap blocks. Both grew unnoticed before: a
// look-up by name walks the names of every property of a control's classes, and it was made
// for each value shown.

#include <QCoreApplication>

#include "support/main_window_fixture.h"
#include "ui/counted_work.h"

namespace bms {
namespace {

using test::CountedWork;
using test::MainWindowTest;

// The six summary frames, with values that change from one set to the next as a live pack's
// do, so that every label is written anew.
QList<QByteArray> summaryLines(int set) {
    const bool odd = set % 2 != 0;
    const char* frames[][3] = {
        {"09A10001", "42C80000", odd ? "43C80000" : "43C88000"},
        {"09A10002", odd ? "42C80000" : "42C90000", "43960000"},
        {"09A10003", odd ? "C1200000" : "C1300000", odd ? "43C80000" : "43C78000"},
        {"09A10004", odd ? "83E80D0C" : "83E70D0B", "0CE41914"},
        {"09A10005", "81011A19", odd ? "18403C37" : "18403B38"},
        {"09A10006", "41200000", odd ? "41A00000" : "41A80000"},
    };
    QList<QByteArray> lines;
    for (const auto& [id, word1, word2] : frames)
        lines.append(QByteArray("T,075BCD15,7,") + id + ',' + word1 + ',' + word2 + ",\r\n");
    return lines;
}

class ReceiveWorkTest : public MainWindowTest {
protected:
    static constexpr int kSets = 200;

    ReceiveWorkTest() {
        // The main window alone: the frame monitor is closed.
        window.frameLog().detach(&monitor);
        window.show();
        for (int set = 0; set < kSets; ++set) lines += summaryLines(set);
    }

    // Each line as the link hands it on; what waits for the event loop (the palettes of the
    // colours changed) is done at the end, as after a burst.
    void receiveAll() {
        for (const QByteArray& line : lines) window.gateway().dispatchLine(line);
        QCoreApplication::sendPostedEvents();
    }

    QList<QByteArray> lines;
};

TEST_F(ReceiveWorkTest, ALineLooksUpNoPropertyByNameAndAllocatesAFewBlocks) {
    // Once, before counting: what is made at the first value of each label.
    receiveAll();

    CountedWork work;
    receiveAll();
    const double perLine = 1.0 / double(lines.size());
    EXPECT_EQ(work.propertyLookups(), 0)
        << work.propertyLookups() * perLine << " look-ups by name per line";

    if (!CountedWork::countsAllocations()) GTEST_SKIP() << "heap blocks are not counted here";
    // A label given a new value takes a new text, and a frame fills up to eight labels.
    constexpr double kMaxAllocationsPerLine = 11.0;
    EXPECT_LE(work.allocations() * perLine, kMaxAllocationsPerLine);
}

}  // namespace
}  // namespace bms
