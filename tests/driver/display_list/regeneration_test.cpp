// Regeneration from the display list on the recording back-end: escape 4 replays what Quarn drew through
// the draw stages, lines batched to the polyline, without recording anything again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "driver/display_list/display_list_recorders.h"
#include "driver/display_list/replay.h"
#include "tests/case_name.h"
#include "tests/driver/regeneration_fixture.h"

namespace {

using gdtest::PrintTo;

using gdtest::DrawnPolyline;
using gdtest::RegenUnderTest;

// A line of a test drawing: style, write mode, colour; the lines stand side by side in the window.
struct LineSpec {
    uint16_t style, mode, colour;
};
std::vector<LineSpec> repeat(size_t n, LineSpec s) { return std::vector<LineSpec>(n, s); }

struct BatchCase {
    const char* what;
    std::vector<LineSpec> lines;
    std::vector<size_t> calls;  // segments of each polyline call
    std::vector<uint16_t> styles;  // the batches' styles
};

const BatchCase kBatches[] = {
    {"65 unstyled lines of one colour", repeat(65, {0, 4, 7}), {64, 1}, {0, 0}},
    {"a dashed line between two solid ones", {{0, 4, 7}, {1, 4, 7}, {0, 4, 7}}, {1, 1, 1}, {0, 1, 0}},
    {"two dashed lines of one style", {{2, 4, 7}, {2, 4, 7}}, {1, 1}, {2, 2}},
    {"a colour change", {{0, 4, 7}, {0, 4, 7}, {0, 4, 3}, {0, 4, 3}, {0, 4, 7}}, {2, 2, 1}, {0, 0, 0}},
    {"a write-mode change", {{0, 4, 7}, {0, 4, 7}, {0, 2, 7}}, {2, 1}, {0, 0}},
    {"100 lines, all in the open page", repeat(100, {0, 4, 9}), {64, 36}, {0, 0}},
    // The stored pages end with a flush of their own before the open page is replayed.
    {"128 lines: a stored page of 101 and the open page", repeat(128, {0, 4, 9}), {64, 37, 27}, {0, 0, 0}},
};

class LineBatch : public ::testing::TestWithParam<BatchCase> {};

TEST_P(LineBatch, SendsRunsOfOneAttributeToThePolylineSixtyFourAtATime) {
    const BatchCase& c = GetParam();
    RegenUnderTest t;
    int x = 0;
    for (const LineSpec& l : c.lines) {
        t.mode_and_colour(l.mode, l.colour);
        t.line(x, 320, x, 640, l.style);
        x += 32;
    }
    EXPECT_EQ(t.regenerate().ax, 0xFFFF) << c.what;
    EXPECT_EQ(t.polyline_sizes(), c.calls) << c.what;
    std::vector<uint16_t> styles;
    for (const DrawnPolyline& p : t.log().polylines) styles.push_back(p.style);
    EXPECT_EQ(styles, c.styles) << c.what;
    EXPECT_EQ(t.drawing_calls().size(), c.calls.size()) << c.what << ": the polyline calls only";
}

INSTANTIATE_TEST_SUITE_P(Table, LineBatch, ::testing::ValuesIn(kBatches),
                         gdtest::CaseName());

TEST(Regeneration, BatchSegmentsAreScreenPixelsWithTheOriginAddedAndYNegated) {
    RegenUnderTest t;
    t.mode_and_colour(2, 5);
    t.line(64, 320, 640, 960);  // window (2, 10) to (20, 30)
    t.regenerate();
    ASSERT_EQ(t.log().polylines.size(), 1u);
    const DrawnPolyline& p = t.log().polylines[0];
    EXPECT_EQ(p.words, (std::vector<int16_t>{12, -30, 30, -50}));
    EXPECT_EQ(p.mode, 2);
    EXPECT_EQ(p.colour, 5);
}

TEST(Regeneration, AnEmptyListDrawsNothingAndSynchronisesTheBoardOnce) {
    RegenUnderTest t;
    EXPECT_EQ(t.regenerate().ax, 0xFFFF);
    EXPECT_EQ(t.log().calls, std::vector<std::string>{"board_sync_hook"});
}

TEST(Regeneration, WithTheListOffEscapeFourReturnsAtOnce) {
    RegenUnderTest t;
    t.line(0, 320, 64, 320);
    t.set(242, 0);
    t.forget();
    EXPECT_NE(t.escape({4}).ax, 0xFFFF);
    EXPECT_TRUE(t.log().calls.empty());
}

TEST(Regeneration, RecordsNothingAgain) {
    RegenUnderTest t;
    for (int i = 0; i < 150; ++i) t.line(i * 32, 320, i * 32, 640);  // a stored page and an open one
    t.call_with(17, {0, 0, 320, 320, 1});
    t.call_with(13, {3200, 3200, 320, 0});
    const gd::DlCounters before = t.data().dl.counters;
    const uint16_t stored = t.data().dl.stored_pages;
    const size_t open = t.records().size();
    ASSERT_EQ(stored, 1);
    t.regenerate();
    t.regenerate();
    EXPECT_EQ(t.segments_drawn(), 150u);
    EXPECT_EQ(std::memcmp(&before, &t.data().dl.counters, sizeof before), 0);
    EXPECT_EQ(t.data().dl.stored_pages, stored);
    EXPECT_EQ(t.records().size(), open);
}

// Every kind is drawn again as its entry drew it: the same geometry reaches the back-end.
TEST(Regeneration, ReplaysEveryKindAsItWasDrawn) {
    RegenUnderTest t;
    t.set(244, 0);  // AUTOCLEAN off: the erase-mode primitives are kept as erase records
    t.mode_and_colour(4, 3);
    t.call_with(17, {320, 320, 960, 640, 1});            // filled box
    t.call_with(13, {3200, 3200, 320, 3});               // dashed circle
    t.mode_and_colour(2, 6);
    t.call_with(47, {100, 100, 2000, 300, 900, 1800});  // triangle
    t.call_with(8, {640, 640});                          // dot
    t.mode_and_colour(1, 0);
    t.call_with(13, {6400, 3200, 640, 5});               // erased circle: solid
    t.call_with(17, {320, 3200, 960, 3840, 0});          // outline: four lines
    const std::vector<std::string> drawn = t.log().geometry;
    const std::vector<gdtest::DrawnShape> lines = t.log().shapes;
    t.mode_and_colour(4, 12);
    t.regenerate();
    std::vector<std::string> again;
    for (const std::string& s : t.log().geometry) again.push_back(s);
    std::vector<std::string> not_lines;
    for (const std::string& s : drawn)
        if (!s.starts_with("line")) not_lines.push_back(s);
    EXPECT_EQ(again, not_lines);
    // The outline's four lines came as one batch in erase mode.
    ASSERT_EQ(t.log().polylines.size(), 1u);
    const DrawnPolyline& p = t.log().polylines[0];
    EXPECT_EQ(p.mode, 1);
    ASSERT_EQ(p.segments(), 4u);
    std::vector<gdtest::DrawnShape> outline;
    for (const gdtest::DrawnShape& s : lines)
        if (s.kind == gdtest::DrawnShape::line) outline.push_back(s);
    ASSERT_EQ(outline.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.words[4 * i], outline[i].x1);
        EXPECT_EQ(p.words[4 * i + 1], -outline[i].y1);
        EXPECT_EQ(p.words[4 * i + 2], outline[i].x2);
        EXPECT_EQ(p.words[4 * i + 3], -outline[i].y2);
    }
}

TEST(Regeneration, LeavesQuarnsWriteModeColourAndLineStyleAsTheyWere) {
    RegenUnderTest t;
    t.mode_and_colour(4, 3);
    t.call_with(17, {320, 320, 960, 640, 1});
    t.call_with(13, {3200, 3200, 320, 3});
    t.line(0, 0, 640, 640, 2);
    t.mode_and_colour(2, 9);
    t.set(226, 5);
    t.regenerate();
    EXPECT_EQ(t.get(221), 2);
    EXPECT_EQ(t.get(222), 9);
    EXPECT_EQ(t.get(226), 5);
    // Quarn's next primitive is drawn in its own mode and colour.
    t.forget();
    t.call_with(8, {64, 64});
    EXPECT_EQ(t.log().calls.front(), "acrtc_set_colours(2,9,0)");
}

struct ClipCase {
    const char* what;
    bool zoomed;  // shift 0 at pan 0: list units are window pixels
    int x1, y1, x2, y2;
    std::vector<int16_t> words;  // the segment, or none when dropped (a horizontal line is kept right to left)
};

const ClipCase kClips[] = {
    {"zoom-all, inside", false, 320, 320, 640, 320, {30, -30, 20, -30}},
    {"zoom-all, past the right edge: cut at x 917", false, 28800, 320, 32000, 320, {927, -30, 910, -30}},
    {"zoomed, across the right edge: cut", true, 900, 100, 1000, 100, {927, -120, 910, -120}},
    {"zoomed, wholly right of the window in a cell of the view: dropped", true, 1000, 100, 1200, 100, {}},
    {"zoomed, inside", true, 10, 10, 20, 30, {20, -30, 30, -50}},
};

class ReplayClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ReplayClipping, CutsReplayedLinesToTheWindowWhateverTheViewMask) {
    const ClipCase& c = GetParam();
    RegenUnderTest t;
    t.line(c.x1, c.y1, c.x2, c.y2);
    if (c.zoomed) t.view(0, 0, 0);
    ASSERT_EQ(t.data().dl.view_mask == gd::kWholePlane, !c.zoomed);
    t.regenerate();
    std::vector<int16_t> words;
    for (const DrawnPolyline& p : t.log().polylines) words.insert(words.end(), p.words.begin(), p.words.end());
    EXPECT_EQ(words, c.words) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayClipping, ::testing::ValuesIn(kClips),
                         gdtest::CaseName());

TEST(Regeneration, RecordsOutsideTheViewsCellsAreNotDrawn) {
    RegenUnderTest t;
    t.line(10, 10, 20, 30);
    t.line(20000, 15000, 20100, 15000);  // far away in another cell
    t.call_with(8, {20000, 15000});
    t.view(0, 0, 0);
    t.regenerate();
    EXPECT_EQ(t.segments_drawn(), 1u);
    EXPECT_EQ(t.drawing_calls(), std::vector<std::string>{"acrtc_polyline(1)"});
}

TEST(Regeneration, AReplayHandlerOfItsOwnGetsEveryRecordThatPassesInstead) {
    RegenUnderTest t;
    t.line(0, 320, 640, 320);
    t.call_with(8, {640, 640});
    // No parameter sets the visible classes or the replay handler word: both written directly.
    t.data().dl.visible_classes = 0x8000;
    t.set(6, 0x0001);  // a class that is not visible
    t.line(0, 640, 640, 640);
    t.data().replay.handler = gdtest::kReplayNote;
    t.regenerate();
    EXPECT_EQ(t.drawing_calls(), (std::vector<std::string>{"replay(1)", "replay(8)"}));
}

}  // namespace

namespace {

// A record whose kind byte names no kind (a damaged page, read as it came) is passed over without
// breaking the batch around it.
TEST(Regeneration, ARecordOfNoKnownKindIsPassedOver) {
    RegenUnderTest t;
    t.line(0, 320, 640, 320);
    t.call_with(8, {640, 640});
    t.line(0, 640, 640, 640);
    gd::Gd e = t.g();
    gd::DlPage& page = gd::open_page(e);
    const uint16_t dot_at = uint16_t(gd::kDlFirstRecord + gd::dl_record_bytes(page, gd::kDlFirstRecord));
    gd::dl_record_at(page, dot_at).kind = gd::kDlLine | gd::kDlBox;
    t.regenerate();
    EXPECT_EQ(t.drawing_calls(), std::vector<std::string>{"acrtc_polyline(2)"});
}

// A LINE record shorter than a line's four words (a damaged page) draws with the words it lacks as 0,
// not with the bytes of the record behind it.
TEST(Regeneration, AShortLineRecordDrawsWithItsMissingWordsAsZero) {
    RegenUnderTest t;
    t.call_with(8, {640, 640});  // a dot: its record holds two coordinate words
    t.line(64, 320, 640, 960);
    gd::Gd e = t.g();
    gd::dl_record_at(gd::open_page(e), gd::kDlFirstRecord).kind = gd::kDlLine;
    t.regenerate();
    ASSERT_EQ(t.log().polylines.size(), 1u);
    // From the dot's point, window (20, 20), to the window's origin; then the line as it was drawn.
    EXPECT_EQ(t.log().polylines[0].words, (std::vector<int16_t>{30, -40, 10, -20, 12, -30, 30, -50}));
}

}  // namespace

namespace {

// In bird mode the replay draws no dots, and a marker as a dot at its point; else a marker goes to the
// marker entry (the text code's; it draws nothing on the recording back-end yet).
TEST(Regeneration, InBirdModeDotsAreLeftOutAndMarkersAreDots) {
    for (bool bird : {false, true}) {
        RegenUnderTest t;
        t.call_with(8, {320, 320});
        gd::Gd e = t.g();
        gd::dl_record_marker(e, 640, 640, 3, 2);
        e.d.bird = gd::BirdWindow{930, 600, 90, 68, 5};
        e.d.bird_mode = bird ? 0xFFFF : 0;
        t.regenerate();
        ASSERT_EQ(t.log().geometry.size(), 1u) << bird;
        // Window (10, 10) at zoom-all; in bird mode (20, 20) divided by the bird divisor 5.
        EXPECT_EQ(t.log().geometry[0], bird ? "dot 14,24" : "dot 20,30") << bird;
    }
}

}  // namespace
