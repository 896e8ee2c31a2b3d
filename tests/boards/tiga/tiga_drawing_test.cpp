// gddtiga's drawing operations as TIGA commands and board-module calls: what reaches the board for each
// slot of the back-end contract, and what the board shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/core/variant.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::TigaSession;
using gdtest::TigaStart;

TigaStart at_bits(int bits) {
    TigaStart s;
    s.board.bits_per_pixel = bits;
    return s;
}

struct Drawing : TigaSession {
    explicit Drawing(int bits = 8) : TigaSession(at_bits(bits)) {
        start_drawing();
        board.clear_log();
    }
    gd::WorkPoints& work() { return data().work; }
    const gd::BackEndOps& ops() { return *programs::kGddtiga.backend->ops; }
};

std::vector<int64_t> args(std::initializer_list<int64_t> a) { return a; }

TEST(TigaDrawing, AScreenClearFillsTheScreenOnlyBelow256Colours) {
    Drawing eight(8);
    gd::Gd g8 = eight.enter();
    eight.ops().draw_clear_screen(g8);
    EXPECT_TRUE(eight.calls_of(0x3C17).empty()) << "colour mask 255: unchanged";

    Drawing four(4);
    gd::Gd g4 = four.enter();
    four.ops().draw_clear_screen(g4);
    ASSERT_EQ(four.calls_of(0x3C17).size(), 1u);
    EXPECT_EQ(four.calls_of(0x3C17)[0].args, args({1024, 768, 0, 0}));
}

TEST(TigaDrawing, LinesAreSolidOrPatternedWithTheStyleInBothHalves) {
    Drawing s;
    gd::Gd g = s.enter();
    s.ops().acrtc_set_colours(g, 4, 1, 0);
    s.work() = {10, 20, 300, 40, 0, 0, 0};
    s.ops().draw_styled_line(g, 0);
    s.ops().draw_styled_line(g, 1);
    s.ops().draw_styled_line(g, 3);
    ASSERT_EQ(s.calls_of(0x3C0C).size(), 1u);
    EXPECT_EQ(s.calls_of(0x3C0C)[0].args, args({10, 20, 300, 40}));
    const auto styled = s.calls_of(0x7C02);
    ASSERT_EQ(styled.size(), 2u);
    EXPECT_EQ(styled[0].args, args({10, 20, 300, 40, 0xAAAAAAAA, 0}));
    EXPECT_EQ(styled[1].args, args({10, 20, 300, 40, 0xFDFDFDFD, 0})) << "style 3 is 0xFDFD in this driver";
    EXPECT_EQ(s.board.pixel(10, 20), 1u);
    EXPECT_EQ(s.board.pixel(300, 40), 1u);
}

TEST(TigaDrawing, RectanglesOutlinedAndFilled) {
    Drawing s;
    gd::Gd g = s.enter();
    s.ops().acrtc_set_colours(g, 4, 1, 0);
    s.work() = {10, 10, 20, 15, 0, 0, 0};
    s.ops().draw_rectangle(g, false);
    s.ops().draw_rectangle(g, true);
    ASSERT_EQ(s.calls_of(0x3C12).size(), 1u);
    EXPECT_EQ(s.calls_of(0x3C12)[0].args, args({10, 5, 10, 10}));
    ASSERT_EQ(s.calls_of(0x3C17).size(), 1u);
    EXPECT_EQ(s.calls_of(0x3C17)[0].args, args({11, 6, 10, 10}));
    EXPECT_EQ(s.board.pixel(20, 15), 1u);
    EXPECT_EQ(s.board.pixel(21, 15), 0u);
}

struct CircleCase {
    int radius;
    uint16_t style;
    uint16_t command;
};

TEST(TigaDrawing, CirclesOfRadius8AreSolidAndLargerOnesKeepTheirStyle) {
    const CircleCase cases[] = {{8, 1, 0x3C0D}, {9, 1, 0x3C3D}, {9, 0, 0x3C0D}, {5, 7, 0x3C14}};
    for (const CircleCase& c : cases) {
        Drawing s;
        gd::Gd g = s.enter();
        s.set(226, c.style);
        s.work() = {200, 200, 0, 0, 0, 0, int16_t(c.radius)};
        s.ops().draw_circle(g);
        const auto calls = s.calls_of(c.command);
        ASSERT_EQ(calls.size(), 1u) << "radius " << c.radius << " style " << c.style;
        const int d = 2 * c.radius + 1;
        std::vector<int64_t> want{d, d, 200 - c.radius, 200 - c.radius};
        if (c.command == 0x3C3D) want.insert(want.end(), {int16_t(0xAAAA), int16_t(0xAAAA), 0});
        EXPECT_EQ(calls[0].args, want) << "radius " << c.radius;
        // The board clip is the window while the circle is drawn, then the screen again.
        const auto clips = s.calls_of(0x3E2D);
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_EQ(clips[1].args, args({1024, 768, 0, 0}));
    }
}

TEST(TigaDrawing, ATriangleIsOneEntryOfTheModulesTriangleBatch) {
    Drawing s;
    s.call_args(30, {221, 3});  // XOR
    s.call_args(30, {222, 6});
    s.board.clear_log();
    gd::Gd g = s.enter();
    s.ops().acrtc_set_colours(g, 3, 6, 0);
    s.work() = {100, 100, 150, 120, 90, 160, 0};
    s.ops().fill_triangle(g);
    const auto calls = s.calls_of(TigaSession::module(8));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, args({0, 0x0306}));
    ASSERT_EQ(calls[0].block.size(), 14u);
    EXPECT_EQ(calls[0].block[0], 0x06);
    EXPECT_EQ(calls[0].block[1], 0x03);
    EXPECT_EQ(s.board.pixel(110, 120), 6u);
}

TEST(TigaDrawing, ABlockCopyOntoItsOwnCornerSendsNothing) {
    Drawing s;
    s.call_args(40, {100, 100, 150, 130});
    s.board.clear_log();
    s.call_args(41, {100, 100});
    EXPECT_TRUE(s.calls_of(0x3C0B).empty());
}

TEST(TigaDrawing, ThePaletteIsWrittenAndReadUnlessTheColourMaskIs1) {
    Drawing s;
    s.call_args(32, {5, 0x2010, 0x30});
    EXPECT_EQ(s.board.palette_rgb(5), 0x102030u);
    pc::Regs r = s.fresh();
    r.bx = 5;
    const pc::FarPtr out = s.quarn->place_bytes({0, 0, 0});
    r.es = out.seg;
    r.si = out.off;
    s.call(33, r);
    EXPECT_EQ(s.pc.machine().mem().read8(out), 0x10);
    EXPECT_EQ(s.pc.machine().mem().read8(out + 1), 0x20);
    EXPECT_EQ(s.pc.machine().mem().read8(out + 2), 0x30);

    s.set(215, 1);
    s.board.clear_log();
    s.call_args(32, {5, 0x0101, 0x01});
    EXPECT_EQ(s.board.palette_rgb(5), 0x102030u);
    EXPECT_EQ(s.board.call_count(), 0u);
}

// Rows written through the back-end's row slot from Quarn's memory.
struct Rows : Drawing {
    using Drawing::Drawing;
    void write(int x, int y, const std::vector<uint8_t>& pixels) {
        gd::Gd g = enter();
        ops().write_pixel_row(g, int16_t(x), int16_t(y), uint16_t(pixels.size()), quarn->place_bytes(pixels));
    }
    std::vector<uint8_t> read(int x, int y, uint16_t count) {
        gd::Gd g = enter();
        const pc::FarPtr at = quarn->place_bytes(std::vector<uint8_t>(count, 0xEE));
        ops().read_pixel_row(g, int16_t(x), int16_t(y), count, at);
        std::vector<uint8_t> out;
        for (uint16_t i = 0; i < count; ++i) out.push_back(pc.machine().mem().read8(at + i));
        return out;
    }
    size_t count_entry(uint16_t entry) const {
        size_t n = 0;
        for (const auto& e : board.log()) n += e.entry == entry ? 1 : 0;
        return n;
    }
};

TEST(TigaRows, SixteenColourRowsWriteTheUnalignedEndsSinglyAndTheRestPacked) {
    Rows s(4);
    const std::vector<uint8_t> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    s.write(3, 50, ten);
    const auto dots = s.calls_of(0x3C10);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].args, args({3, 50}));
    EXPECT_EQ(dots[1].args, args({12, 50}));
    ASSERT_EQ(s.count_entry(17), 1u);
    for (const auto& e : s.board.log()) {
        if (e.entry == 17) {
            EXPECT_EQ(e.args[2], 4) << "pixels 4 to 11 as 4 packed bytes";
        }
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.board.pixel(3 + i, 50), uint32_t(ten[size_t(i)])) << i;
    EXPECT_EQ(s.read(3, 50, 10), ten);

    s.board.clear_log();
    s.write(5, 60, {9});
    EXPECT_EQ(s.calls_of(0x3C10).size(), 1u);
    EXPECT_EQ(s.count_entry(17), 0u);
    EXPECT_EQ(s.board.pixel(5, 60), 9u);

    s.board.clear_log();
    s.write(5, 60, {});
    EXPECT_EQ(s.board.call_count(), 0u) << "count 0";
}

TEST(TigaRows, RowsAreClippedToTheScreenBeforeAnyByteReachesTheBoard) {
    for (int bits : {4, 8}) {
        Rows s(bits);
        const std::vector<uint8_t> row(16, 7);
        s.write(0, -1, row);
        s.write(0, 768, row);
        s.write(1024, 10, row);
        EXPECT_EQ(s.count_entry(17), 0u) << bits << " bits: rows off the screen send nothing";
        s.write(-4, 100, row);
        EXPECT_EQ(s.board.pixel(0, 100), 7u);
        EXPECT_EQ(s.board.pixel(11, 100), 7u);
        EXPECT_EQ(s.board.pixel(12, 100), 0u);
        s.write(1020, 101, row);
        EXPECT_EQ(s.board.pixel(1023, 101), 7u);
        EXPECT_EQ(s.read(1020, 101, 8), (std::vector<uint8_t>{7, 7, 7, 7, 0, 0, 0, 0})) << "off the screen reads 0";
        EXPECT_EQ(s.board.memory().block_count(), 1u) << "the list's slot block alone";
    }
}

TEST(TigaRows, OtherRowFormatsGoToTheModuleWithTheirByteCount) {
    Rows s(8);
    s.call_args(30, {1181, 3});
    s.call_args(30, {222, 5});
    s.board.clear_log();
    s.write(100, 200, std::vector<uint8_t>{0xF0, 0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const auto calls = s.calls_of(TigaSession::module(0x0D));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, args({4, 3, 5, 2, 200, 100}));
    EXPECT_EQ(calls[0].block, (std::vector<uint8_t>{0xF0, 0x81})) << "12 pixels: 2 bytes";
    EXPECT_EQ(s.board.pixel(100, 200), 5u);
    EXPECT_EQ(s.board.pixel(104, 200), 0u);
    EXPECT_EQ(s.board.pixel(108, 200), 5u);
    EXPECT_EQ(s.board.pixel(115, 200), 5u);
}

TEST(TigaRows, EightBitRowsAreOneTransferEachWay) {
    Rows s(8);
    std::vector<uint8_t> row;
    for (int i = 0; i < 300; ++i) row.push_back(uint8_t(i));
    s.write(17, 300, row);
    EXPECT_EQ(s.count_entry(17), 1u);
    EXPECT_EQ(s.read(17, 300, 300), row);
    EXPECT_EQ(s.count_entry(18), 1u);
}

TEST(TigaDrawing, PrimitivesThroughQuarnsCallsShowOnTheBoard) {
    Drawing s;
    s.call_args(30, {222, 4});
    s.call_args(17, {1000, 1000, 9000, 6000, 0});  // a box
    s.call_args(13, {15000, 8000, 2000, 0});        // a circle
    s.call_args(8, {20000, 3000});                   // a dot
    s.call_args(47, {3000, 9000, 8000, 14000, 1000, 14000});  // a triangle
    size_t lit = 0;
    for (uint16_t p : s.board.pixels()) lit += p == 4 ? 1 : 0;
    EXPECT_GT(lit, 1000u);
    pc::write_png(std::string(GD_PICTURE_DIR) + "/tiga_primitives.png", s.board.frame());
}

}  // namespace
