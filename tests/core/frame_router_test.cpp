// Routing of received CAN frames to their decoders, with window conditions.

#include <QString>

#include <map>

#include "controls/window_registry.h"
#include "core/frame_router.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

// A recorder is registered on every decoder slot, so route() returns the slots a frame reached, in
// call order.
class FrameRouterTest : public MainWindowTest {
protected:
    FrameRouterTest() {
        for (int slot = 0; slot < int(DecoderSlot::Count); ++slot)
            window.router().setDecoder(DecoderSlot(slot), [this, slot](const CanFrame&) {
                calls.push_back(DecoderSlot(slot));
            });
    }

    // Routes a frame whose two words are both FFFFFFFF. The call list is cleared first, so each
    // result holds only that frame's slots.
    std::vector<DecoderSlot> route(const QByteArray& id) {
        calls.clear();
        const QByteArray word = "FFFFFFFF";
        window.router().route(
            CanFrame{QLatin1StringView(id), QLatin1StringView(word), QLatin1StringView(word)});
        return calls;
    }

    std::vector<DecoderSlot> calls;
};

// An identifier that only the given row's test matches.
QByteArray sampleId(const Route& route) {
    // Pads the row's identifier to eight characters, with '1' for rows whose length is 5 and '0'
    // for all others.
    return QByteArray(route.id).leftJustified(8, route.length == 5 ? '1' : '0');
}

// Rows without a window must always reach their slot. Other rows reach it only while their window
// is open, and closeAll resets the windows between rows.
TEST_F(FrameRouterTest, EveryRowReachesItsSlotOnlyWhileItsWindowExists) {
    for (const Route& row : routeTable()) {
        const QByteArray id = sampleId(row);
        SCOPED_TRACE(id.constData());
        const auto contains = [&](const std::vector<DecoderSlot>& got) {
            return std::find(got.begin(), got.end(), row.slot) != got.end();
        };
        if (row.window == WindowId::None) {
            EXPECT_TRUE(contains(route(id)));
            continue;
        }
        EXPECT_FALSE(contains(route(id))) << "window closed";
        window.windows().open(row.window);
        EXPECT_TRUE(contains(route(id))) << "window open";
        window.windows().closeAll();
    }
}

// One identifier can feed several slots, which are called in routing table order.
TEST_F(FrameRouterTest, SharedIdentifiersReachEveryOwnerInTableOrder) {
    window.windows().open(WindowId::Ems);
    window.windows().open(WindowId::Pcs);
    EXPECT_EQ(route("09A21040"), (std::vector{DecoderSlot::Ems, DecoderSlot::Pcs}));
    EXPECT_EQ(route("09A10005"), (std::vector{DecoderSlot::PackSummary, DecoderSlot::FaultLamps}));
    EXPECT_EQ(route("09A1001F"),
              (std::vector{DecoderSlot::SettingModeAnswer, DecoderSlot::RetryStartAnswer}));
}

TEST_F(FrameRouterTest, UnknownAndLowerCaseIdentifiersReachNoDecoder) {
    // Identifiers must match exactly, including case: "09a10001" reaches nothing although
    // "09A10001" is routed.
    for (const char* id : {"09A10000", "09a10001", "12345678", "09A2000E", "1FFFFFFF"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(route(id).empty());
    }
}

// The summary completes once frames 01 to 04 and either 05 or 06 have all arrived, in any order.
TEST_F(FrameRouterTest, SummaryCompletesWithFramesOneToFourAndFiveOrSix) {
    struct Case {
        const char* name;
        std::vector<const char*> ids;
        std::vector<bool> completeAfter;
    };
    const Case cases[] = {
        {"05 missing",
         {"09A10001", "09A10002", "09A10003", "09A10004", "09A10006"},
         {false, false, false, false, true}},
        {"01 last",
         {"09A10002", "09A10003", "09A10004", "09A10006", "09A10001"},
         {false, false, false, false, true}},
        {"06 missing, 05 present",
         {"09A10005", "09A10004", "09A10003", "09A10002", "09A10001"},
         {false, false, false, false, true}},
        {"no 05 nor 06",
         {"09A10001", "09A10002", "09A10003", "09A10004"},
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a router of its own, so frames seen in one case cannot count towards
        // another.
        FrameRouter router;  // fresh flags
        const QByteArray word = "FFFFFFFF";
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            router.route(CanFrame{QLatin1StringView(c.ids[i]), QLatin1StringView(word),
                                  QLatin1StringView(word)});
            EXPECT_EQ(router.summaryComplete(), c.completeAfter[i]) << "after " << c.ids[i];
        }
        // Read and cleared by the status refresh.
        EXPECT_EQ(router.takeSummaryComplete(), c.completeAfter.back());
        EXPECT_FALSE(router.summaryComplete());
    }
}

TEST_F(FrameRouterTest, CompleteSetStartsAnew) {
    FrameRouter router;
    const QByteArray word = "FFFFFFFF";
    const auto send = [&](const char* id) {
        router.route(
            CanFrame{QLatin1StringView(id), QLatin1StringView(word), QLatin1StringView(word)});
    };
    for (const char* id : {"09A10001", "09A10002", "09A10003", "09A10004", "09A10005"}) send(id);
    // Taking the flag also forgets the frames seen, so a new set must be gathered from scratch.
    ASSERT_TRUE(router.takeSummaryComplete());
    send("09A10006");  // alone it does not complete a new set
    EXPECT_FALSE(router.summaryComplete());
}

// The monitor decoder sees every frame, even unknown or lower-case ones, but only while the frame
// monitor is open.
TEST_F(FrameRouterTest, FrameMonitorSeesEveryFrameWhileOpen) {
    int seen = 0;
    window.router().setMonitorDecoder([&](const CanFrame&) { ++seen; });
    route("12345678");
    EXPECT_EQ(seen, 0);
    window.windows().open(WindowId::FrameMonitor);
    route("12345678");
    route("09a10001");
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace bms
