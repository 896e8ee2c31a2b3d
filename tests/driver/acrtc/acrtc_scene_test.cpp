// A screen of every HD63484 drawing operation on the simulated ARTIST-10 at 4 and 8 bits per pixel, drawn
// through the back-end's table as the output stages call it, written as a PNG for a person to look at
// (in the test's temporary folder) and held to a hash of the colour indices the monitor shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "driver/core/driver_data.h"
#include "pc/picture/image.h"
#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;

// A palette of clear colours for the 16 indices used.
constexpr uint32_t kPalette[16] = {0x000000, 0xE04040, 0x40C040, 0x4060E0, 0xE0C040, 0xC040C0, 0x40C0C0, 0xC0C0C0,
                                   0x606060, 0xFF8080, 0x80FF80, 0x8080FF, 0xFFFF80, 0xFF80FF, 0x80FFFF, 0x202830};

void set_palette(Artist10Screen& s) {
    for (uint16_t i = 0; i < 16; ++i) {
        pc::Regs r = s.d.quarn.fresh_regs();
        r.bx = i;
        r.cx = uint16_t(((kPalette[i] >> 8) & 0xFF) << 8 | (kPalette[i] >> 16));
        r.dx = uint16_t(kPalette[i] & 0xFF);
        s.d.call(32, r);
    }
}

void draw_scene(Artist10Screen& s) {
    const gd::BackEndOps& ops = s.ops();
    gd::Gd& g = s.g;
    s.window(16, 16, 991, 735);  // the drawing window: 992 x 736 pixels at (16, 16)
    ops.draw_clear_window(g);

    // Line styles 0..9, each a long horizontal and a slanted line.
    for (uint16_t style = 0; style < 10; ++style) {
        s.colours(4, uint16_t(1 + style % 14), 0);
        const int16_t y = int16_t(40 + style * 12);
        s.points(40, y, 440, y);
        ops.draw_styled_line(g, style);
        s.points(int16_t(460 + style * 8), 40, int16_t(540 + style * 30), 150);
        ops.draw_styled_line(g, style);
    }
    // Dots in a row of colours.
    for (int16_t i = 0; i < 64; ++i) {
        s.colours(4, uint16_t(1 + i % 14), 0);
        s.points(int16_t(40 + i * 6), 170);
        ops.draw_dot(g);
    }
    // Rectangles: outline and filled, and the write modes over a filled band.
    s.colours(4, 4, 0);
    s.points(40, 190, 200, 300);
    ops.draw_rectangle(g, false);
    s.colours(4, 3, 0);
    s.points(60, 210, 180, 280);
    ops.draw_rectangle(g, true);
    for (uint16_t mode = 1; mode <= 4; ++mode) {
        s.colours(4, 6, 0);
        s.points(int16_t(230 + (mode - 1) * 60), 190, int16_t(270 + (mode - 1) * 60), 300);
        ops.draw_rectangle(g, true);
        s.colours(mode, 10, 2);
        s.points(int16_t(220 + (mode - 1) * 60), 230, int16_t(280 + (mode - 1) * 60), 260);
        ops.draw_rectangle(g, true);
    }
    // A polyline: a star of segments, y already negated as the line batch stores it.
    const uint16_t segments = GD_FIELD(buffers.row_buffer);
    const int16_t cx = 560, cy = 250;
    const int16_t tips[8][2] = {{0, -60}, {42, -42}, {60, 0}, {42, 42}, {0, 60}, {-42, 42}, {-60, 0}, {-42, -42}};
    for (uint16_t i = 0; i < 8; ++i) {
        const uint16_t at = uint16_t(segments + i * 8);
        g.set_data_word(at, uint16_t(cx));
        g.set_data_word(uint16_t(at + 2), uint16_t(-cy));
        g.set_data_word(uint16_t(at + 4), uint16_t(cx + tips[i][0]));
        g.set_data_word(uint16_t(at + 6), uint16_t(-(cy + tips[i][1])));
    }
    g.d.line_batch = {4, 12, 0};
    ops.acrtc_polyline(g, 8, segments);
    // Circles in styles 0..5 and sizes; a clipped one at the window's left edge.
    s.d.set(226, 0);
    for (uint16_t i = 0; i < 6; ++i) {
        s.d.set(226, i);
        s.colours(4, uint16_t(8 + i), 0);
        s.points(int16_t(700 + i * 50), 230);
        g.d.work.radius = int16_t(6 + i * 8);
        ops.draw_circle(g);
    }
    s.d.set(226, 0);
    s.colours(4, 14, 0);
    s.points(20, 420);
    g.d.work.radius = 60;
    ops.draw_circle(g);
    // Discs: one inside, one over the window's bottom edge, one over the right edge, two in XOR.
    s.d.set(226, 7);
    const struct {
        int16_t x, y, r;
        uint16_t mode, colour;
    } discs[] = {{160, 420, 50, 4, 10},
                 {400, 740, 40, 4, 11},
                 {1000, 420, 45, 4, 13},
                 {620, 420, 50, 3, 5},
                 {680, 420, 50, 3, 5}};
    for (const auto& d : discs) {
        s.colours(d.mode, d.colour, 0);
        s.points(d.x, d.y);
        g.d.work.radius = d.r;
        ops.draw_circle(g);
    }
    // Triangles: a general one, flat top, flat bottom, one pixel wide, and one reaching past the window.
    s.colours(4, 2, 0);
    s.points(100, 520, 40, 600, 180, 700);
    ops.fill_triangle(g);
    s.colours(4, 4, 0);
    s.points(220, 520, 320, 520, 260, 700);
    ops.fill_triangle(g);
    s.colours(4, 6, 0);
    s.points(400, 520, 340, 700, 470, 700);
    ops.fill_triangle(g);
    s.colours(4, 12, 0);
    s.points(500, 520, 500, 600, 500, 700);
    ops.fill_triangle(g);
    s.colours(4, 9, 0);
    s.points(960, 500, 900, 640, 1100, 800);
    ops.fill_triangle(g);
    // Narrow windows cleared to colour 0 across a filled band: 1, 2 and 3 pixels wide at odd and even x.
    s.colours(4, 7, 0);
    s.points(560, 540, 860, 700);
    ops.draw_rectangle(g, true);
    int16_t x = 580;
    for (int16_t width = 1; width <= 3; ++width)
        for (int16_t odd = 0; odd < 2; ++odd) {
            s.window(int16_t(x + odd), 550, int16_t(width - 1), 140);
            ops.draw_clear_window(g);
            x = int16_t(x + 40);
        }
    s.window(16, 16, 991, 735);
}

// FNV-1a over the colour indices the monitor shows.
uint64_t screen_hash(const Artist10Screen& s) {
    uint64_t h = 1469598103934665603ull;
    const std::optional<std::vector<uint16_t>> shown = s.board.shown_indices();
    for (uint16_t v : *shown) {
        h = (h ^ v) * 1099511628211ull;
    }
    return h;
}

TEST(AcrtcScene, EveryDrawingOperationOnOneScreen) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        s.fill_screen(15);  // the panels of graphics start away
        set_palette(s);
        draw_scene(s);
        const std::string path = ::testing::TempDir() + "artist10_primitives_" + std::to_string(bits) + "bpp.png";
        pc::write_png(path, s.board.frame());
        std::printf("screen written to %s\n", path.c_str());
        // The same picture at either depth; the hash of the screen as a person looked at it.
        EXPECT_EQ(screen_hash(s), 0xfbe3e421680d3824ull) << bits << " bits per pixel";
    }
}

}  // namespace
