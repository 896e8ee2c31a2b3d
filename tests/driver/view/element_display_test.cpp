// Escapes 5 to 7, PAGE BY ELEMENT and the pick box on the simulated ARTIST-10: the drawing area redrawn
// from the display list with only one element or some classes, an element deleted, and the pick box's
// size with its pick aperture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/view/element_display.h"
#include "pc/picture/image.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::ViewUnderTest;

struct Elements : ViewUnderTest {
    Elements() {
        drawing_mode();
        d.set(222, 7);
        // Element 1 of class 1: a square; element 2 of class 2: a cross; element 3 of class 4: a line.
        draw(1, 1, {{2000, 2000, 6000, 2000}, {6000, 2000, 6000, 6000}, {6000, 6000, 2000, 6000}, {2000, 6000, 2000, 2000}});
        draw(2, 2, {{10000, 2000, 14000, 6000}, {14000, 2000, 10000, 6000}});
        draw(3, 4, {{2000, 10000, 14000, 12000}});
        drawn = area();
    }
    void draw(uint16_t element, uint16_t klass, const std::vector<std::vector<int>>& lines) {
        d.set(5, element);
        d.set(6, klass);
        for (const auto& l : lines) d.call_args(15, {l[0], l[1], l[2], l[3], 0});
    }
    std::vector<uint16_t> area() {
        std::vector<uint16_t> out;
        for (int y = 0; y <= win0().clip_y2; ++y)
            for (int x = 0; x <= win0().clip_x2; ++x) out.push_back(at(x, y));
        return out;
    }
    size_t lit() {
        size_t n = 0;
        for (uint16_t p : area()) n += p != 0;
        return n;
    }
    std::vector<uint16_t> box() {
        const gd::BirdWindow& b = d.data().bird;
        std::vector<uint16_t> out;
        for (int y = b.y; y <= b.y + b.height; ++y)
            for (int x = b.x; x <= b.x + b.width; ++x) out.push_back(board.shown_index(x, y));
        return out;
    }
    pc::Regs escape_bx(const std::vector<uint16_t>& block, uint16_t bx) {
        pc::Regs r = d.quarn.fresh_regs();
        const pc::FarPtr p = d.quarn.place_words(block);
        r.es = p.seg;
        r.si = p.off;
        r.bx = bx;
        return d.call(80, r);
    }
    void picture(const std::string& name) { pc::write_png(std::string(GD_PICTURE_DIR) + "/" + name, board.frame()); }
    std::vector<uint16_t> drawn;
};

TEST(ShowElement, DrawModeZeroCountsTheElementsRecordsAndDrawsNothing) {
    Elements e;
    e.paint(0, 0, e.win0().clip_x2, e.win0().clip_y2, 0);
    const pc::Regs r = e.escape_bx({5, 1, 0}, 0x55);
    EXPECT_EQ(r.dx, 4);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bx, 0x55) << "registers kept";
    EXPECT_EQ(e.lit(), 0u);
    EXPECT_EQ(e.d.get(5), 1) << "the element ID stays";
}

// With the clear flag the area shows the element alone; without, it is drawn over the picture; the
// bird's-eye box is not changed; the next regeneration shows everything again.
TEST(ShowElement, TheElementAloneWithTheClearFlag) {
    Elements e;
    const std::vector<uint16_t> box = e.box();
    const pc::Regs r = e.escape_bx({5, 2, 0x0101}, 0);
    EXPECT_EQ(r.dx, 2);
    e.picture("element_2_alone.png");
    EXPECT_GT(e.lit(), 0u);
    size_t only_cross = 0;
    for (int x = 300; x < 450; ++x) only_cross += e.at(x, 120) != 0;
    EXPECT_GT(only_cross, 0u) << "the cross";
    for (int x = 62; x <= 188; ++x) EXPECT_EQ(e.at(x, 62), 0) << "no square at " << x;
    EXPECT_EQ(e.box(), box);
    e.d.call(60);
    EXPECT_EQ(e.area(), e.drawn);
}

// Draw mode 2: the element's records in Quarn's write mode, here XOR over the picture, which takes them off.
TEST(ShowElement, DrawModeTwoDrawsInQuarnsWriteMode) {
    Elements e;
    const size_t before = e.lit();
    e.d.set(221, 3);
    e.escape_bx({5, 3, 2}, 0);
    EXPECT_LT(e.lit(), before) << "the line XORed away";
    EXPECT_EQ(e.d.get(221), 3) << "Quarn's write mode kept";
    EXPECT_EQ(e.d.get(222), 7) << "Quarn's colour kept";
}

TEST(ShowClasses, OnlyTheClassesOfTheMaskAndTheRegistersKept) {
    Elements e;
    const pc::Regs r = e.escape_bx({6, 1 | 4}, 0x77);
    EXPECT_EQ(r.bx, 0x77) << "registers kept";
    for (int x = 300; x < 450; ++x) EXPECT_EQ(e.at(x, 120), 0) << "no cross";
    EXPECT_NE(e.area(), e.drawn);
    e.d.call(60);
    EXPECT_EQ(e.area(), e.drawn) << "the next regeneration shows all classes";
}

TEST(DeleteElement, Escape7TakesTheElementOffTheScreenAndOutOfTheList) {
    Elements e;
    const pc::Regs r = e.escape_bx({7, 2}, 0x99);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bx, 0x99);
    EXPECT_EQ(e.d.get(221), 4) << "Quarn's write mode kept";
    EXPECT_EQ(e.d.get(222), 7) << "and colour";
    for (int x = 300; x < 450; ++x) EXPECT_EQ(e.at(x, 120), 0) << "the cross erased at " << x;
    const std::vector<uint16_t> now = e.area();
    e.d.call(60);
    EXPECT_EQ(e.area(), now) << "and not redrawn";
}

TEST(EscapesOfElements, DoNothingWhileTheListIsOff) {
    Elements e;
    e.d.set(242, 0);
    for (uint16_t sub : {5, 6, 7}) {
        const pc::Regs r = e.escape_bx({sub, 1, 0x0101}, 0x11);
        EXPECT_EQ(r.bx, 0x11) << sub;
        EXPECT_EQ(r.dx, 0) << sub;
    }
    EXPECT_EQ(e.area(), e.drawn);
}

// PAGE BY ELEMENT: class A (bit 0) shown alone until a key; Esc at the first letter ends it, and the
// whole drawing comes back.
TEST(PageByElement, EscAtTheFirstLetterShowsClassAOnceThenEverything) {
    Elements e;
    e.cb().queue_key(0x1B);
    gd::Gd g = e.d.enter();
    gd::page_by_element(g);
    EXPECT_EQ(e.area(), e.drawn);
    EXPECT_EQ(e.d.data().dl.visible_classes, 0xFFFF);
}

// The pick-box size, a word at an odd offset of the configuration record, copied out.
uint16_t size(const gd::Gd& g) { return uint16_t{g.d.cfg.pick_box_size}; }

TEST(PickBox, GrowsAndShrinksWithinItsRangeAndSetsTheAperture) {
    Elements e;
    gd::Gd g = e.d.enter();
    ASSERT_EQ(size(g), 25);
    gd::pick_box_grow(g);
    EXPECT_EQ(size(g), 26);
    EXPECT_EQ(e.d.get(1161), (917 / 256 + 26) << 5) << "in list units at zoom all";
    g.d.cfg.pick_box_size = 1;
    gd::pick_box_shrink(g);
    EXPECT_EQ(size(g), 1) << "not below 1";
    g.d.cfg.pick_box_size = uint16_t(e.d.get(200));
    gd::pick_box_grow(g);
    EXPECT_EQ(size(g), e.d.get(200)) << "not past the plane's width";
    g.d.cfg.pick_box_size = 2000;
    gd::pick_box_shrink(g);
    EXPECT_EQ(e.d.get(1161), 0x7FFF) << "the aperture grows only up to 0x7FFF";
}

}  // namespace
