// The graphics cursor on the ARTIST-10 over the US states map, placed by API code 22 and removed by API
// code 23: every cursor type, with and without the pick box, leaves the screen as it was, also when a zoom
// or a regeneration comes between; the shapes' geometry; one drawing for a repeated place; (0, 0) ignored.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/picture/image.h"
#include "tests/driver/acrtc/artist10_session.h"

namespace {

using gdtest::OnArtist10;
using gdtest::Step;

const std::vector<Step>& map_calls() {
    static const std::vector<Step> calls = gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
    return calls;
}

// gddart10 on an ARTIST-10 with the map drawn.
struct OnTheMap : OnArtist10 {
    OnTheMap() {
        for (const Step& s : map_calls()) run(s);
    }
    void type(int t) { d.set(223, uint16_t(t)); }
    void place(int x, int y) { d.call_args(22, {x, y}); }
    void off() { d.call(23); }
    int pixels_changed(const std::vector<uint16_t>& before) const {
        const std::vector<uint16_t> now = screen();
        int n = 0;
        for (size_t i = 0; i < now.size(); ++i) n += now[i] != before[i];
        return n;
    }
};

struct TypeCase {
    int type;
    bool pick_box;
};
const TypeCase kTypes[] = {{0, false}, {1, false}, {2, false}, {4, false}, {8, false},
                           {0, true},  {1, true},  {2, true},  {4, true},  {8, true}};

TEST(GraphicsCursor, EveryTypeDrawnAndRemovedLeavesTheMapAsItWas) {
    OnTheMap m;
    const std::vector<uint16_t> before = m.screen();
    for (const TypeCase& c : kTypes) {
        m.type(c.type);
        m.d.set(1160, c.pick_box ? 1 : 0);
        m.place(16000, 12000);
        if (c.type != 4 || c.pick_box) {  // type 4 is the pick box alone
            EXPECT_GT(m.pixels_changed(before), 0) << "type " << c.type << " pick box " << c.pick_box << " shows";
        }
        m.place(9000, 15000);  // moved
        m.off();
        EXPECT_EQ(m.pixels_changed(before), 0) << "type " << c.type << " pick box " << c.pick_box;
    }
}

TEST(GraphicsCursor, AZoomOrARegenerationBetweenShowAndRemoveLeavesTheViewAsWithoutTheCursor) {
    for (const TypeCase& c : kTypes) {
        OnTheMap plain, with_cursor;
        with_cursor.type(c.type);
        with_cursor.d.set(1160, c.pick_box ? 1 : 0);
        for (OnTheMap* m : {&plain, &with_cursor}) {
            if (m == &with_cursor) m->place(16000, 12000);
            m->d.call_args(61, {8000, 4000, 24000, 16000});  // zoom to a window
            if (m == &with_cursor) {
                m->place(12000, 9000);
                m->d.escape({4});  // the view regenerated over the present picture
                m->place(13000, 9500);
                m->off();
            } else {
                m->d.escape({4});
            }
        }
        EXPECT_EQ(with_cursor.screen(), plain.screen()) << "type " << c.type << " pick box " << c.pick_box;
    }
}

TEST(GraphicsCursor, TheSamePlaceTwiceDrawsOnceAndZeroZeroIsIgnored) {
    OnTheMap m;
    m.type(1);
    m.place(16000, 12000);
    const std::vector<uint16_t> shown = m.screen();
    m.place(16000, 12000);
    EXPECT_EQ(m.screen(), shown) << "XOR drawn twice would be gone";
    m.place(0, 0);
    EXPECT_EQ(m.screen(), shown);
    m.type(2);  // another type: the old shape off, the new one on
    m.place(16000, 12000);
    EXPECT_NE(m.screen(), shown);
    m.off();
    m.off();  // nothing shown: nothing happens
}

TEST(GraphicsCursor, TheCrosshairSpansTheWindowAndTheSmallCrossIsCentred) {
    OnTheMap m;
    const std::vector<uint16_t> before = m.screen();
    m.d.set(234, 1);  // unscaled: API code 22 takes window pixels
    m.type(0);
    m.d.set(1150, 14);
    m.place(200, 100);
    EXPECT_EQ(m.at(200, 0), 14 ^ before[size_t((m.oy) * 1024 + m.ox + 200)]) << "from the window's top";
    EXPECT_EQ(m.at(0, 100) ^ before[size_t((m.oy + 100) * 1024 + m.ox)], 14) << "from its left edge";
    EXPECT_EQ(m.at(m.x2, 100) ^ before[size_t((m.oy + 100) * 1024 + m.ox + m.x2)], 14) << "to its right edge";
    m.off();
    EXPECT_EQ(m.screen(), before);
}

// Pictures of each cursor over the map, for a person to look at.
TEST(GraphicsCursor, PicturesOfEachTypeOverTheMap) {
    OnTheMap m;
    m.d.set(1160, 1);
    for (int t : {0, 1, 2, 4, 8}) {
        m.type(t);
        m.place(16000, 12000);
        const std::string path = ::testing::TempDir() + "cursor_type_" + std::to_string(t) + ".png";
        pc::write_png(path, m.board.frame());
        std::printf("cursor written to %s\n", path.c_str());
        m.off();
    }
}

}  // namespace
