#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acrtc_host.h"
#include "pc/picture/image.h"

namespace {

using hwtest::Artist10Bench;
using hwtest::replicated;
using hwtest::u16;

// A 16-colour palette in DAC units: black, the six primaries and their mixtures, greys and light tints.
const uint8_t kPalette[16][3] = {
    {0, 0, 0},   {0, 0, 42},  {0, 42, 0},  {0, 42, 42},  {42, 0, 0},  {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

uint32_t shown(int colour) {
    auto widen = [](uint8_t c) { return uint32_t((c << 2) | (c >> 4)); };
    return (widen(kPalette[colour][0]) << 16) | (widen(kPalette[colour][1]) << 8) | widen(kPalette[colour][2]);
}

class TestPattern {
public:
    TestPattern() {
        pc::PortBus& bus = b.machine.ports();
        bus.out8(0x3ED, 0x0F);
        bus.out8(0x3E9, 0);
        for (const auto& e : kPalette)
            for (uint8_t c : e) bus.out8(0x3EB, c);
    }
    void mode(unsigned colour, uint8_t op = 0, unsigned background = 0) {
        b.host.colours(replicated(background, 4), replicated(colour, 4));
        op_ = op;
    }
    void solid() {
        b.host.load_pattern(std::vector<uint16_t>(16, 0xFFFF));
        b.host.wpr(5, 0);
        b.host.wpr(6, 0);
        b.host.wpr(7, 0x70F0);
    }
    void line(int x1, int y1, int x2, int y2, uint16_t style = 0xFFFF) {
        b.host.line_pattern(style);
        b.host.move(x1, y1);
        b.host.line_to(x2, y2, op_);
        b.host.dot(op_);
    }
    void box(int x1, int y1, int x2, int y2, bool filled) {
        solid();
        b.host.move(x1, y1);
        if (filled)
            b.host.filled_rectangle_to(x2, y2, op_);
        else
            b.host.rectangle_to(x2, y2, op_);
    }
    void circle(int cx, int cy, int r, uint16_t style = 0xFFFF) {
        b.host.line_pattern(style);
        b.host.move(cx, cy);
        b.host.circle(r, uint8_t((op_ & 0x1F) | 0x40));
    }
    Artist10Bench b;

private:
    uint8_t op_ = 0;
};

const uint8_t kLetterQ[8] = {0x3C, 0x42, 0x42, 0x42, 0x52, 0x22, 0x5C, 0x00};

TEST(Artist10TestPattern, ATestPatternDrawnThroughThePortsShowsAsExpected) {
    TestPattern t;
    Artist10Bench& b = t.b;
    // Whole-screen clear, as the driver does it.
    t.mode(1, 0, 1);
    b.host.home_rwp();
    b.host.clear(replicated(1, 4), 0x100, -767);
    b.host.home_rwp();
    // Sixteen colour bars and a frame round the screen.
    for (int i = 0; i < 16; ++i) {
        t.mode(unsigned(i));
        t.box(32 + i * 60, 16, 32 + i * 60 + 55, 80, true);
    }
    t.mode(15);
    t.box(0, 0, 1023, 767, false);
    // A fan of styled lines from the lower left, one style each.
    const uint16_t styles[] = {0xFFFF, 0xAAAA, 0x9999, 0xE7E7, 0xF99F, 0xF999};
    for (int i = 0; i < 24; ++i) {
        t.mode(unsigned(9 + i % 7));
        t.line(40, 727, 40 + i * 20, 727 - (23 - i) * 24, styles[i % 6]);
    }
    // Concentric circles clipped to a window that the frame shows.
    b.host.area(560, 200, 980, 560);
    t.mode(7);
    t.box(560, 200, 980, 560, false);
    for (int r = 40; r <= 280; r += 40) {
        t.mode(unsigned(10 + r / 40 % 6));
        t.circle(770, 380, r, r % 80 ? 0xFFFF : 0xE7E7);
    }
    // Overlapping filled squares in exclusive OR.
    t.mode(6, 0x03);
    t.box(600, 600, 700, 700, true);
    t.box(650, 650, 750, 740, true);
    // Q in four sizes through the pattern RAM and PTN (rows last first, bit 0 leftmost).
    std::vector<uint16_t> rows(16, 0);
    for (int i = 0; i < 8; ++i) rows[size_t(i)] = uint16_t(kLetterQ[7 - i] * 0x101);
    t.mode(14, 0x08);
    int x = 420;
    for (int zoom = 1; zoom <= 4; ++zoom) {
        b.host.load_pattern(rows);
        b.host.wpr(5, 0);
        b.host.wpr(6, 0);
        b.host.wpr(7, uint16_t(0x8080 | (zoom - 1) | ((zoom - 1) << 8)));
        b.host.move(x, 600 + 8 * zoom);
        b.host.pattern_block(8 * zoom, 8 * zoom, 0x08);
        x += 8 * zoom + 8;
    }
    // The colour bars copied below themselves, half a bar to the right.
    b.host.move(62 + 15 * 60 + 55, 104 + 64);  // direction 2: from the lower right corner
    b.host.command({0xE200, u16(32 + 15 * 60 + 55), u16(-80), u16(-(15 * 60 + 55)), 64});

    pc::Image frame = b.board.frame();
    pc::write_png(std::string(GD_PICTURE_DIR) + "/artist10_test_pattern.png", frame);

    EXPECT_EQ(frame.pixel(0, 0), shown(15));
    EXPECT_EQ(frame.pixel(1023, 767), shown(15));
    EXPECT_EQ(frame.pixel(500, 400), shown(1));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(frame.pixel(32 + i * 60 + 20, 40), shown(i)) << "bar " << i;
        EXPECT_EQ(frame.pixel(62 + i * 60 + 20, 140), shown(i)) << "copied bar " << i;
    }
    EXPECT_EQ(frame.pixel(620, 620), shown(1 ^ 6));
    EXPECT_EQ(frame.pixel(680, 680), shown(1 ^ 6 ^ 6));  // both squares: the background again
    EXPECT_EQ(frame.pixel(720, 720), shown(6 ^ 1));
    EXPECT_EQ(frame.pixel(770 + 40, 380), shown(11));  // the innermost circle's rightmost pixel
    EXPECT_EQ(frame.pixel(770, 380 - 280), shown(1));   // the outermost circle is clipped above
}

}  // namespace
