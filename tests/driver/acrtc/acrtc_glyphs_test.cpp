// The HD63484 back-end's glyph operations as the chip gets them: the glyph cell's rows as patterned lines
// and the scaled glyph's rows in the pattern RAM, last row first, with the zoom in the pattern end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/core/glyph_data.h"
#include "driver/files/text_font.h"
#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;

std::string hex4(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
    return b;
}

TEST(AcrtcGlyphs, AnEightPixelCellIsOneLinePerRowWithTheRowByteInBothPatternHalves) {
    Artist10Screen s;
    s.window(0, 0, 1023, 767);
    s.points(100, 200);
    s.colours(4, 7, 0);
    s.record_commands();
    s.ops().draw_glyph_cell(s.g, 'A');
    const std::vector<std::string> got = s.take_commands();
    std::vector<std::string> want = {"WPTN 1800 op=00 row=0 count=1 FFFF", "WPR 0805 PRC pointer value=0000",
                                     "WPR 0806 PRC start value=0000", "WPR 0807 PRC end value=70F0"};
    const uint8_t* rows = s.g.d.buffers.text_font + 'A' * 14;  // turned at graphics start
    for (int r = 0; r < 14; ++r) {
        want.push_back("WPTN 1800 op=00 row=0 count=1 " + hex4(rows[r] * 0x101u));
        want.push_back("WPR 0805 PRC pointer value=0000");
        want.push_back("AMOVE 8000 x=100 y=-" + std::to_string(200 + r));
        want.push_back("ALINE 8800 op=00 x=108 y=-" + std::to_string(200 + r));
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(s.g.d.work.x1, 100) << "WorkPoints kept";
    EXPECT_EQ(s.g.d.work.y1, 200);
}

TEST(AcrtcGlyphs, AScaledMarkerSymbolGoesIntoThePatternRamLastRowFirstWithItsZoom) {
    Artist10Screen s;
    s.window(0, 0, 1023, 767);
    s.points(100, 200);
    s.colours(4, 7, 0);
    s.record_commands();
    s.g.d.glyph = gd::GlyphDescriptor{GD_FIELD(marker_font), 8, 8, 7, 2};
    s.ops().draw_glyph_scaled(s.g);
    std::string rows;
    for (int r = 7; r >= 0; --r) rows += " " + hex4(gd::font_reverse_bits(gd::kMarkerFont[7 * 8 + r], 8) * 0x101u);
    for (int r = 8; r < 16; ++r) rows += " 0000";
    EXPECT_EQ(s.take_commands(), (std::vector<std::string>{
                                     "WPTN 1800 op=00 row=0 count=16" + rows,
                                     "WPR 0805 PRC pointer value=0000",
                                     "WPR 0806 PRC start value=0000",
                                     "WPR 0807 PRC end value=7171",  // 8 rows of 8, each bit twice both ways
                                     "AMOVE 8000 x=100 y=-215",      // the bottom row: 200 + 8 x 2 - 1
                                     "PTN D000 op=00 size=0F0F",
                                 }));
}

TEST(AcrtcGlyphs, AGlyphTallerThanThePatternRamIsDrawnInBlocksOfSixteenRows) {
    Artist10Screen s;
    s.window(0, 0, 1023, 767);
    s.points(300, 100);
    s.colours(4, 7, 0);
    s.record_commands();
    s.g.d.glyph = gd::GlyphDescriptor{GD_FIELD(buffers.text_font), 8, 24, 'A', 1};
    s.ops().draw_glyph_scaled(s.g);
    std::vector<std::string> moves;
    for (const std::string& c : s.take_commands())
        if (c.rfind("AMOVE", 0) == 0 || c.rfind("PTN", 0) == 0 || c.rfind("WPR 0807", 0) == 0) moves.push_back(c);
    EXPECT_EQ(moves, (std::vector<std::string>{"WPR 0807 PRC end value=F070", "AMOVE 8000 x=300 y=-115",
                                               "PTN D000 op=00 size=0F07", "WPR 0807 PRC end value=7070",
                                               "AMOVE 8000 x=300 y=-123", "PTN D000 op=00 size=0707"}));
}

}  // namespace
