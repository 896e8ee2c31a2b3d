// Regeneration end to end on the simulated ARTIST-10: the US states map drawn by Quarn's calls, the window
// erased (escape 28) and drawn again from the list (escape 4) shows the same picture, pixel for pixel,
// wherever the store keeps its pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/display_list/display_list_slots.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/grid_mask.h"
#include "driver/display_list/replay.h"
#include "pc/picture/image.h"
#include "tests/case_name.h"
#include "tests/driver/acrtc/artist10_session.h"
#include "support/slot_read_counter.h"

namespace {

using gdtest::PrintTo;

using gdtest::OnArtist10;
using gdtest::Step;

const std::vector<Step>& us_states() {
    static const std::vector<Step> calls = gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
    return calls;
}

// Pixels that differ between two screens, with the first few named.
std::string differences(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    if (a.size() != b.size()) return "screens of different sizes";
    std::string out;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (n++ < 8)
            out += " (" + std::to_string(i % 1024) + "," + std::to_string(i / 1024) + ") " + std::to_string(a[i]) +
                   "/" + std::to_string(b[i]);
    }
    if (n > 8) out += " and " + std::to_string(n - 8) + " more";
    return out;
}

// Pixels of the drawing window that are not colour 0.
size_t drawn_in_window(const OnArtist10& s) {
    size_t n = 0;
    for (int y = 0; y <= s.y2; ++y)
        for (int x = 0; x <= s.x2; ++x) n += s.at(x, y) != 0 ? 1 : 0;
    return n;
}

struct StoreCase {
    const char* what;
    uint32_t xms_kb;
    bool whole_map;  // false: only the lines that the open page holds, before any page is stored
};

const StoreCase kStores[] = {
    {"in memory: the open page", 0, false},
    {"with XMS", 4096, true},
    {"from the swap file", 0, true},
};

class UsStatesRegenerated : public ::testing::TestWithParam<StoreCase> {};

TEST_P(UsStatesRegenerated, ShowsThePictureAsItWasDrawn) {
    const StoreCase& c = GetParam();
    OnArtist10 s(c.xms_kb);
    for (const Step& step : us_states()) {
        if (!c.whole_map && s.d.data().dl.stored_pages == 0 && gd::kDlPageBytes - s.d.data().dl.open_write < 60)
            break;
        s.run(step);
    }
    const gd::DisplayListState& dl = s.d.data().dl;
    if (c.whole_map) {
        ASSERT_GT(dl.stored_pages, 40) << c.what;
        ASSERT_EQ(dl.xms_in_use != 0, c.xms_kb != 0) << c.what;
        // With XMS every page lies in the block, else in the swap file.
        ASSERT_EQ(gd::slot_locate(s.d.enter(), uint16_t(dl.stored_pages + 31)).in_xms, c.xms_kb != 0) << c.what;
    } else {
        ASSERT_EQ(dl.stored_pages, 0) << c.what;
        ASSERT_GT(s.d.data().buffers.open_page[0], 90) << c.what << ": the open page nearly full";
    }
    const std::vector<uint16_t> drawn = s.screen();

    s.d.escape({28});
    ASSERT_EQ(drawn_in_window(s), 0u) << c.what << ": the window erased";
    EXPECT_EQ(s.d.escape({4}).ax, 0xFFFF);
    EXPECT_EQ(differences(drawn, s.screen()), "") << c.what;
    if (c.whole_map && c.xms_kb == 0)
        pc::write_png(std::string(GD_PICTURE_DIR) + "/us_states_regenerated.png", s.board.frame());
}

INSTANTIATE_TEST_SUITE_P(Table, UsStatesRegenerated, ::testing::ValuesIn(kStores),
                         gdtest::CaseName());

TEST(UsStatesRegenerated, InSlicesOfParameter250PagesShowsThePictureAsItWasDrawn) {
    OnArtist10 s(4096);
    for (const Step& step : us_states()) s.run(step);
    const std::vector<uint16_t> drawn = s.screen();
    s.d.escape({28});
    gd::Gd g = s.d.enter();
    gd::dl_slice_start(g);
    int steps = 0;
    while (g.d.replay.slice.finished == 0 && steps < 100) {
        gd::dl_slice_step(g, gd::dl_slice_budget(g, 0));
        ++steps;
    }
    const int pages = g.d.dl.stored_pages;
    EXPECT_EQ(steps, (pages + 19) / 20 + (pages % 20 == 0 ? 1 : 0)) << pages << " pages, 20 a step";
    EXPECT_EQ(differences(drawn, s.screen()), "");
}

TEST(UsStatesRegenerated, ZoomedInOnlyThePagesWhoseEntriesMeetTheViewAreRead) {
    for (uint32_t xms_kb : {4096u, 0u}) {
        support::SlotReadCounter* spy = nullptr;
        std::unique_ptr<support::SlotReadCounter> counter;
        OnArtist10 s(xms_kb, [&](pc::Machine& m) {
            counter = std::make_unique<support::SlotReadCounter>(m);
            spy = counter.get();
        });
        for (const Step& step : us_states()) s.run(step);
        gd::Gd g = s.d.enter();
        // Zoomed in four times on the plane's middle, as the zoom code leaves the view.
        g.d.view.current_shift = 1;
        g.d.view.pan_x = int16_t(s.x2 * 8);
        g.d.view.pan_y = int16_t(s.y2 * 8);
        gd::view_cell_mask(g);
        const gd::GridMask view = g.d.dl.view_mask;
        int meeting = 0;
        for (uint16_t p = 0; p < g.d.dl.stored_pages; ++p)
            meeting += gd::masks_meet(gd::dl_directory_entry(g, p)->grid, view) ? 1 : 0;
        ASSERT_GT(meeting, 0) << xms_kb;
        ASSERT_LT(meeting, g.d.dl.stored_pages) << xms_kb;
        s.d.escape({28});
        spy->reset();
        s.d.escape({4});
        EXPECT_EQ(spy->reads(), meeting) << "XMS " << xms_kb << " KB";
        EXPECT_EQ(xms_kb ? spy->file_reads : spy->xms_reads, 0) << xms_kb;
        EXPECT_GT(drawn_in_window(s), 1000u) << xms_kb;
        if (xms_kb == 0) pc::write_png(std::string(GD_PICTURE_DIR) + "/us_states_zoomed.png", s.board.frame());
    }
}

}  // namespace
