#pragma once

// Faults the simulator injects into what it sends, to exercise the tool's receive path.

namespace bms::sim {

struct FaultOptions {
    int malformedEvery = 0;     // every Nth line sent is replaced by a malformed one; 0: never
    bool splitWrites = false;   // each line goes out in several small writes, spaced by a timer
    int dropAfter = 0;          // close the connection once this many lines are sent; 0: never
    bool resetMidLine = false;  // with dropAfter: send half a line more, then reset (TCP RST)
    int silentAfter =
        0;  // send nothing more once this many lines are sent, yet stay open; 0: never
    int garbageBytes = 0;    // bytes without a line end sent first to every client; 0: none
    double burstRate = 0.0;  // summary frames sent unprompted, lines per second; 0: none
};

}  // namespace bms::sim
