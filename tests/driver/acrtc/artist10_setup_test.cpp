// Graphics start on the simulated ARTIST-10 through Quarn: API code 0, then API code 2 sets the board up at
// 4 bits per pixel, or at 8 when the host asked for 256 colours first. The port trace of the set-up up to
// the first screen's clear, the board's latches and their pauses in virtual time, the chip and RAMDAC as
// the set-up leaves them, the drawing area cleared to the background, and a board taken over as it was
// found. The panels drawn after the clear are the screen layout's tests.
#include <gtest/gtest.h>

#include "driver/acrtc/artist10_board.h"

#include <cstdio>
#include <string>

#include "driver/screen/default_palette.h"

#include "tests/driver/acrtc/acrtc_trace_words.h"
#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;
using gdtest::collapse_polls;
using gdtest::sent;
using gdtest::sent_paced;
using gdtest::wpr;

struct DepthCase {
    int bits_per_pixel;
    const char* latches;  // the board control sequence
    uint8_t pixel_mask;
    uint16_t background_word;  // screen background 15 over a word
};
const DepthCase kDepths[] = {
    {4, "o3E6=07 o3E3=07 o3E3=06 o3E3=00 i3E4=00 o3E4=01 o3E3=00", 0x0F, 0xFFFF},
    {8, "o3E6=07 o3E3=07 o3E3=06 o3E3=00 i3E4=00 o3E4=02", 0xFF, 0x0F0F},
};

// The set-up after the register load: origin, colours as cached, the clip window (window 0 in the drawing
// area of the layout, (6, 39)-(923, 726)), the pattern pointers for the 8 x 14 text font, the RAMDAC's
// pixel mask and the solid pattern, unpaced.
std::string after_load(const DepthCase& c) {
    std::string t = sent({0x0400, 0x4000, 0x0000});
    for (const std::string& w : {wpr(0, 0), wpr(1, 0), wpr(8, 6), wpr(9, uint16_t(-726)), wpr(10, 923),
                                 wpr(11, uint16_t(-39)), wpr(5, 0), wpr(6, 0), wpr(7, (14 * 256 + 8) * 16)})
        t += ' ' + w;
    char mask[16];
    std::snprintf(mask, sizeof mask, " o3ED=%02X ", unsigned(c.pixel_mask));
    t += mask;
    t += sent({0x1800, 16, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
               0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    return t;
}

// Then the default palette into the RAMDAC, entries 0 up to the colour mask, 6 bits a component.
std::string default_palette(const DepthCase& c) {
    std::string t;
    char entry[48];
    for (unsigned i = 0; i <= c.pixel_mask; ++i) {
        const gd::Rgb rgb = gd::default_palette_entry(uint8_t(i));
        std::snprintf(entry, sizeof entry, " o3E9=%02X o3EB=%02X o3EB=%02X o3EB=%02X", i, unsigned(rgb.red >> 2),
                      unsigned(rgb.green >> 2), unsigned(rgb.blue >> 2));
        t += entry;
    }
    return t.substr(1);
}

// Then the first screen: the colours for the background, the read/write pointer home, one CLR over the
// displayed memory (width in words, 767 rows down) and home again.
std::string first_clear(const DepthCase& c) {
    const uint16_t width = c.bits_per_pixel == 8 ? 0x200 : 0x100;
    const std::string home = sent({0x080C, 0x4000, 0x080D, 0x0000});
    return "a00 " + wpr(0, c.background_word) + ' ' + wpr(1, c.background_word) + ' ' + home + ' ' +
           sent_paced({0x5800, c.background_word, width, uint16_t(-767)}) + ' ' + home;
}

TEST(Artist10Setup, ApiCodeTwoSetsTheBoardUpAtTheDepthTheColourMaskAsks) {
    for (const DepthCase& c : kDepths) {
        Artist10Screen s(c.bits_per_pixel);
        EXPECT_EQ(s.started.ax, 0) << c.bits_per_pixel;
        const std::string trace = collapse_polls(gdtest::acrtc_trace_text(s.trace.log(), 0x3E0, 0x3E1));
        const std::string expected = std::string(c.latches) + ' ' +
                                     gdtest::load_trace(gdtest::artist10_load(c.bits_per_pixel)) + ' ' +
                                     after_load(c) + ' ' + default_palette(c) + ' ' + first_clear(c);
        EXPECT_EQ(trace.substr(0, expected.size()), expected) << c.bits_per_pixel << " bits per pixel";
        EXPECT_GT(trace.size(), expected.size()) << "the panels follow";

        EXPECT_EQ(s.d.get(1563), c.bits_per_pixel == 8 ? 0x0300 : 0x0200) << "CCR of the image";
        EXPECT_EQ(s.d.get(1564), c.bits_per_pixel == 8 ? 0xC030 : 0xC038) << "OMR of the image";
        EXPECT_EQ(s.d.get(1527), c.bits_per_pixel == 8 ? 0x0200 : 0x0100) << "memory width";
        EXPECT_EQ(uint16_t(gd::acrtc_bits_per_pixel(s.g)), c.bits_per_pixel);
        EXPECT_EQ(uint16_t(s.acrtc_block().area_check), 0) << "the area check is off after the set-up";
        EXPECT_EQ(s.board.dac().mask(), c.pixel_mask);
        EXPECT_EQ(s.differing(6, 39, 923, 726, 15), "") << "the drawing area shows the background";
    }
}

TEST(Artist10Setup, EachLatchWriteIsFollowedByItsPause) {
    for (const DepthCase& c : kDepths) {
        Artist10Screen s(c.bits_per_pixel);
        const auto& log = s.board.control_log();
        ASSERT_FALSE(log.empty());
        // 255 loop turns, each a memory cycle of 1 us, lie between a latch write and the next access.
        for (size_t i = 0; i + 1 < log.size(); ++i)
            if (log[i].write) {
                EXPECT_GE(log[i + 1].time_ns - log[i].time_ns, 255'000u) << c.bits_per_pixel << ": after access " << i;
            }
    }
}

TEST(Artist10Setup, TheRamdacPortsComeFromThePortBase) {
    Artist10Screen s(4);
    const auto& a = s.acrtc_block();
    const auto& b = gd::acrtc_board_data<gd::artist10::Artist10Data>(s.g);
    EXPECT_EQ(uint16_t(b.ramdac_ports[0]), 0x3E9);
    EXPECT_EQ(uint16_t(b.ramdac_ports[1]), 0x3EB);
    EXPECT_EQ(uint16_t(b.ramdac_ports[2]), 0x3ED);
    EXPECT_EQ(uint16_t(a.board.ports[3]), 0x3E0) << "the status port is the base";
    EXPECT_EQ(uint16_t(a.board.ports[1]), 0x3E1);
    EXPECT_EQ(uint16_t(a.board.ports[2]), 0x3E1);
}

TEST(Artist10Setup, TheDepthFollowsTheColourMaskAtEachGraphicsStart) {
    Artist10Screen s(4);
    for (const DepthCase& c : {kDepths[1], kDepths[0], kDepths[1]}) {
        s.d.set(215, c.pixel_mask);
        EXPECT_EQ(s.d.call(2).ax, 0);
        EXPECT_EQ(s.board.chip().control().depth_code(), c.bits_per_pixel == 8 ? 3 : 2);
        EXPECT_EQ(uint16_t(gd::acrtc_bits_per_pixel(s.g)), c.bits_per_pixel);
        EXPECT_EQ(s.differing(6, 39, 923, 726, 15), "") << c.bits_per_pixel;
    }
}

// A board found running at 8 bits per pixel is taken over: its latches are not touched, its registers are
// read back, and the driver draws at the depth it runs at.
TEST(Artist10Setup, ATakenOverBoardKeepsItsLatchesAndDepth) {
    pc::AcrtcBoardOptions o;
    o.register_presets = pc::artist10_preset_1024x768(8);
    gdtest::DriverUnderTest d;
    pc::AcrtcBoard& board = pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), o);
    d.activate();
    d.set(1571, 1);
    EXPECT_EQ(d.call(2).ax, 0);
    EXPECT_EQ(board.control_log().size(), 0u) << "no latch is touched";
    EXPECT_EQ(d.get(1571), 0);
    EXPECT_EQ(d.get(1563), 0x0300) << "the CCR read back";
    EXPECT_EQ(board.chip().control().depth_code(), 3);
    for (int x : {6, 511, 923}) EXPECT_EQ(board.shown_index(x, 400), 15) << "cleared at 8 bits: " << x;
}

}  // namespace
