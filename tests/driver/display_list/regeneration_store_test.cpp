// Regeneration over the stored pages: which pages are read, a page that cannot be read, sliced
// regeneration, the highlight-by-element mode and the revert to the checkpoint.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/display_list/replay.h"
#include "tests/case_name.h"
#include "tests/driver/regeneration_fixture.h"
#include "support/slot_read_counter.h"

namespace {

using gdtest::PrintTo;

using gdtest::DrawnPolyline;
using gdtest::RegenUnderTest;

pc::Drive& drive_c(RegenUnderTest& t) { return *t.pc().dos().drives().mapped('C'); }

// Stored pages of `lines` lines each in a class of their own, then the open page.
struct Page {
    uint16_t class_word;
    int lines;
    uint16_t colour = 7;
};
void draw_pages(RegenUnderTest& t, const std::vector<Page>& pages, const Page& open) {
    int x = 0;
    auto draw = [&](const Page& p) {
        t.set(6, p.class_word);
        t.set(222, p.colour);
        for (int i = 0; i < p.lines; ++i, x += 32) t.line(x, 320, x, 640);
    };
    for (const Page& p : pages) {
        draw(p);
        t.page_break();
    }
    draw(open);
}

struct ClassCase {
    const char* what;
    uint16_t visible;
    int reads;        // stored pages read
    size_t segments;  // lines drawn
};

const ClassCase kClasses[] = {
    {"all classes", 0xFFFF, 3, 3 + 4 + 5 + 1},
    {"class 2 alone: pages 0 and 2 are never read", 0x0002, 1, 4},
    {"class 1: page 0 and the open page", 0x0001, 1, 3 + 1},
    {"classes 2 and 4", 0x0006, 2, 4 + 5},
    {"a class no page has", 0x0100, 0, 0},
};

class PagesByClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(PagesByClass, APageWhoseClassesAreNotVisibleIsNeverRead) {
    const ClassCase& c = GetParam();
    RegenUnderTest t;
    draw_pages(t, {{1, 3}, {2, 4}, {4, 5}}, {1, 1});
    ASSERT_EQ(t.data().dl.stored_pages, 3);
    // No parameter sets the visible classes (only the IMAGE toggle narrows them): written directly.
    t.data().dl.visible_classes = c.visible;
    support::SlotReadCounter reads(t.m);
    t.regenerate();
    EXPECT_EQ(reads.reads(), c.reads) << c.what;
    EXPECT_EQ(t.segments_drawn(), c.segments) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, PagesByClass, ::testing::ValuesIn(kClasses),
                         gdtest::CaseName());

TEST(StoredPages, APageThatCannotBeReadIsLeftOutNotDrawnFromTheBuffer) {
    RegenUnderTest t;
    draw_pages(t, {{1, 3, 1}, {1, 3, 2}, {1, 3, 3}}, {1, 0});
    t.regenerate();  // page 2 is the loaded page afterwards
    ASSERT_EQ(t.log().polylines.size(), 3u);
    drive_c(t).failing_reads = 1;  // page 0's read fails
    t.regenerate();
    std::vector<uint16_t> colours;
    for (const DrawnPolyline& p : t.log().polylines) colours.push_back(p.colour);
    EXPECT_EQ(colours, (std::vector<uint16_t>{2, 3}));
    EXPECT_EQ(t.data().dl.accepting, 1) << "a read error is no reason to refuse";
}

TEST(StoredPages, ZoomedInOnlyThePagesWhoseEntriesMeetTheViewAreRead) {
    RegenUnderTest t;
    // Pages along the diagonal of the plane, one cell each (cells are 3668 x 2640 list units).
    for (int i = 0; i < 8; ++i) {
        t.line(i * 3668 + 100, i * 2640 + 100, i * 3668 + 200, i * 2640 + 300);
        t.page_break();
    }
    support::SlotReadCounter reads(t.m);
    t.view(2, 229, 165);  // a quarter of the plane's width around cell (2, 2)
    const gd::GridMask view = t.data().dl.view_mask;
    int meeting = 0;
    gd::Gd e = t.g();
    for (uint16_t p = 0; p < 8; ++p) meeting += gd::masks_meet(gd::dl_directory_entry(e, p)->grid, view) ? 1 : 0;
    ASSERT_GT(meeting, 0);
    ASSERT_LT(meeting, 8);
    t.regenerate();
    EXPECT_EQ(reads.reads(), meeting);
}

struct SliceCase {
    const char* what;
    uint16_t budget;
    std::vector<int> reads;  // pages read by each step; the last step finishes
};

const SliceCase kSlices[] = {
    {"budget 20: all ten and the open page in one step", 20, {10}},
    {"budget 10: ten pages, the rest of the walk in a second step", 10, {10, 0}},
    {"budget 3", 3, {3, 3, 3, 1}},
    {"budget 0 counts as one page", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
};

class SlicedRegeneration : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SlicedRegeneration, DrawsAtMostTheBudgetOfPassingPagesPerStep) {
    const SliceCase& c = GetParam();
    RegenUnderTest t;
    // 50 stored pages of one line; every fifth is of the visible class.
    std::vector<Page> pages;
    for (int i = 0; i < 50; ++i) pages.push_back({uint16_t(i % 5 == 0 ? 1 : 2), 1});
    draw_pages(t, pages, {1, 1});
    t.data().dl.visible_classes = 1;
    support::SlotReadCounter reads(t.m);
    gd::Gd e = t.g();
    t.forget();
    gd::dl_slice_start(e);
    std::vector<int> per_step;
    for (int step = 0; step < 20 && e.d.replay.slice.finished == 0; ++step) {
        reads.reset();
        gd::dl_slice_step(e, c.budget);
        per_step.push_back(reads.reads());
    }
    EXPECT_EQ(per_step, c.reads) << c.what;
    EXPECT_EQ(t.segments_drawn(), 11u) << c.what << ": ten pages and the open page";
    // A finished slice does nothing until the next start.
    t.forget();
    gd::dl_slice_step(e, c.budget);
    EXPECT_TRUE(t.log().calls.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, SlicedRegeneration, ::testing::ValuesIn(kSlices),
                         gdtest::CaseName());

TEST(SlicedRegeneration, TheBudgetIsParameter250PlusExtraAtLeastOneNeverWrapped) {
    struct Case {
        uint16_t p250, extra, budget;
    };
    RegenUnderTest t;
    for (const Case& c : {Case{20, 0, 20}, Case{20, 10, 30}, Case{0, 0, 1}, Case{0xFFFF, 10, 0xFFFF},
                          Case{0xFFF0, 10, 0xFFFA}}) {
        t.set(250, c.p250);
        EXPECT_EQ(gd::dl_slice_budget(t.g(), c.extra), c.budget) << c.p250 << " + " << c.extra;
    }
}

TEST(SlicedRegeneration, AnEmptyListDrawsTheOpenPageAndFinishes) {
    RegenUnderTest t;
    t.line(0, 320, 640, 320);
    gd::Gd e = t.g();
    t.forget();
    gd::dl_slice_start(e);
    gd::dl_slice_step(e, 20);
    EXPECT_EQ(e.d.replay.slice.finished, 1);
    EXPECT_EQ(t.segments_drawn(), 1u);
}

struct HighlightCase {
    const char* what;
    uint16_t draw_mode;
    std::vector<uint16_t> modes;  // write modes of the polyline calls: the stored page's, the open page's
};

const HighlightCase kHighlights[] = {
    {"draw mode 0: counted only", 0, {}},
    {"draw mode 1: as stored", 1, {4, 4}},
    {"draw mode 2: in Quarn's write mode", 2, {3, 3}},
};

class HighlightByElement : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightByElement, CountsTheElementsRecordsInTheViewAndDrawsThemAsTheModeSays) {
    const HighlightCase& c = GetParam();
    RegenUnderTest t;
    t.set(4, 0);
    t.set(5, 7);
    t.line(10, 10, 20, 30);
    t.call_with(8, {40, 40});
    t.page_break();
    t.line(30, 10, 40, 30);
    t.line(20000, 15000, 20100, 15000);  // element 7 outside the view
    t.set(5, 9);
    t.line(50, 10, 60, 30);
    t.view(0, 0, 0);

    gd::Gd e = t.g();
    e.d.replay.highlight_on = 1;
    e.d.replay.highlight_draw_mode = c.draw_mode;
    e.d.replay.match_high = e.d.replay.match_low = 0;
    t.set(5, 7);
    t.set(221, 3);
    t.regenerate();
    EXPECT_EQ(gd::dl_match_count(e), 3u) << c.what;
    std::vector<uint16_t> modes;
    for (const DrawnPolyline& p : t.log().polylines) modes.push_back(p.mode);
    EXPECT_EQ(modes, c.modes) << c.what;
    if (c.draw_mode == 0) {
        EXPECT_TRUE(t.drawing_calls().empty()) << c.what;
    }

    // Afterwards every record is drawn again as stored.
    e.d.replay.highlight_on = 0;
    t.regenerate();
    std::vector<uint16_t> stored;
    for (const DrawnPolyline& p : t.log().polylines) stored.push_back(p.mode);
    EXPECT_EQ(stored, (std::vector<uint16_t>{4, 4})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, HighlightByElement, ::testing::ValuesIn(kHighlights),
                         gdtest::CaseName());

TEST(Revert, ApiCodeFiveWithACheckpointRedrawsTheListUpToIt) {
    RegenUnderTest t;
    for (int i = 0; i < 3; ++i) t.line(i * 32, 320, i * 32, 640);
    t.page_break();
    for (int i = 3; i < 7; ++i) t.line(i * 32, 320, i * 32, 640);
    t.forget();
    t.call(5);
    EXPECT_EQ(t.log().calls.front(), "draw_clear_window");
    EXPECT_EQ(t.polyline_sizes(), std::vector<size_t>{3});
    EXPECT_EQ(t.records().size(), 0u) << "the lines behind the checkpoint are gone";
}

}  // namespace
