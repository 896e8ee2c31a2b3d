// The US states map on the simulated ARTIST-10 with its outlines as elements: every line erased again
// leaves an empty list, API code 12 at a border finds that border's element, and escape 5 shows one element
// alone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "driver/display_list/display_list_recorders.h"
#include "pc/picture/image.h"
#include "tests/driver/acrtc/artist10_session.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::Step;
using gdtest::ViewUnderTest;

struct Segment {
    int x1, y1, x2, y2;
    uint16_t element;
};

// The map's lines, each outline (a run of lines joined end to start) one element of class 1.
struct MapElements : ViewUnderTest {
    MapElements() {
        drawing_mode();
        d.set(6, 1);
        uint16_t element = 0;
        int last_x = INT32_MIN, last_y = INT32_MIN;
        for (const Step& s : gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs")) {
            if (s.code == 15) {
                const Segment seg{s.args[0], s.args[1], s.args[2], s.args[3], 0};
                if (seg.x1 != last_x || seg.y1 != last_y) d.set(5, ++element);
                last_x = seg.x2;
                last_y = seg.y2;
                segments.push_back(Segment{seg.x1, seg.y1, seg.x2, seg.y2, element});
            }
            d.call_args(s.code, s.args);
        }
        elements = element;
    }
    size_t lit() {
        size_t n = 0;
        for (int y = 0; y <= win0().clip_y2; ++y)
            for (int x = 0; x <= win0().clip_x2; ++x) n += at(x, y) != 0;
        return n;
    }
    void picture(const std::string& name) { pc::write_png(std::string(GD_PICTURE_DIR) + "/" + name, board.frame()); }
    std::vector<Segment> segments;
    uint16_t elements = 0;
};

// Distance of a point to a segment, in list units.
double distance(const Segment& s, double x, double y) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l = dx * dx + dy * dy;
    const double t = l == 0 ? 0 : std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / l, 0.0, 1.0);
    return std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y);
}

TEST(UsStatesElements, EveryLineErasedInTurnLeavesAnEmptyPicture) {
    MapElements m;
    ASSERT_GT(m.d.data().dl.stored_pages, 30);
    m.d.set(221, 1);
    for (const Segment& s : m.segments) {
        m.d.set(5, s.element);
        m.d.call_args(15, {s.x1, s.y1, s.x2, s.y2, 0});
    }
    m.d.set(221, 4);
    EXPECT_EQ(gd::dl_counter(m.d.enter(), gd::kLinesCounter), 0u);
    m.d.call(60);  // cleared and regenerated from the list
    m.picture("us_states_all_erased.png");
    EXPECT_EQ(m.lit(), 0u);
}

// A pick window on a line in the middle of the map: find first and find next report the elements under it,
// among them the outline the line belongs to, each once, every one with a line near the window.
TEST(UsStatesElements, FindAtABorderReportsThatBordersElement) {
    MapElements m;
    const Segment& s = m.segments[m.segments.size() / 2];
    const int cx = (s.x1 + s.x2) / 2, cy = (s.y1 + s.y2) / 2;
    m.d.set(15, uint16_t(cx - 8));
    m.d.set(16, uint16_t(cy - 8));
    m.d.set(17, uint16_t(cx + 8));
    m.d.set(18, uint16_t(cy + 8));
    std::set<uint16_t> found;
    for (uint16_t code = 12; m.d.call(code).ax == 0; code = 16) {
        const uint16_t e = m.d.get(21);
        EXPECT_TRUE(found.insert(e).second) << "element " << e << " reported twice";
        double nearest = 1e9;
        for (const Segment& t : m.segments)
            if (t.element == e) nearest = std::min(nearest, distance(t, cx, cy));
        EXPECT_LT(nearest, 64.0) << "element " << e << " has a line within two pixels of the window";
        ASSERT_LT(found.size(), 20u);
    }
    EXPECT_TRUE(found.count(s.element)) << "the border's own element";
}

// Escape 5 with the clear flag: the area shows the outline alone, and DX:AX counts its lines.
TEST(UsStatesElements, Escape5ShowsOneOutlineAlone) {
    MapElements m;
    const uint16_t e = m.segments[m.segments.size() / 2].element;
    size_t lines = 0;
    for (const Segment& s : m.segments) lines += s.element == e;
    const size_t all = m.lit();
    const pc::Regs r = [&] {
        pc::Regs q = m.d.quarn.fresh_regs();
        const pc::FarPtr p = m.d.quarn.place_words({5, e, 0x0101});
        q.es = p.seg;
        q.si = p.off;
        return m.d.call(80, q);
    }();
    m.picture("us_states_one_element.png");
    EXPECT_EQ(r.dx, lines);
    EXPECT_EQ(r.ax, 0);
    EXPECT_GT(m.lit(), 0u);
    EXPECT_LT(m.lit(), all / 4);
}

}  // namespace
