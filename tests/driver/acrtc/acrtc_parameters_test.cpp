// Command lists and the drawing-parameter registers on a simulated ARTIST-10: how lists go out, the
// origin words the host may set, the clip window, the pattern pointers and the read/write pointer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "tests/driver/acrtc/acrtc_fixture.h"

namespace {

using gdtest::Artist10UnderTest;

TEST(AcrtcLists, AListGoesOutAfterOneWaitAPacedListWaitsBeforeEveryWord) {
    Artist10UnderTest a;
    gd::acrtc_send_list(a.g, GD_ACRTC_LIST(origin));
    EXPECT_EQ(a.take_trace(), "s w04 w00 w40 w00 w00 w00") << "ORG, parameter 1581, parameter 1580, high bytes first";

    gd::acrtc_send_list_paced(a.g, GD_ACRTC_LIST(one_word_pattern));
    EXPECT_EQ(a.take_trace(), "s s w18 w00 s w00 w01 s wFF wFF");
    gd::acrtc_send_list(a.g, GD_ACRTC_LIST(solid_pattern));
    std::string solid = "s w18 w00 w00 w10";
    for (int i = 0; i < 16; ++i) solid += " wFF wFF";
    EXPECT_EQ(a.take_trace(), solid);
    for (uint8_t row = 0; row < 16; ++row) EXPECT_EQ(a.board.chip().drawing().pattern().ram(row), 0xFFFF);
}

TEST(AcrtcLists, AnInlineCommandHasAtMostFourParameterWords) {
    Artist10UnderTest a;
    gd::acrtc_send_command(a.g, {0x8000, 1, 2});
    EXPECT_EQ(a.take_trace(), "s w80 w00 w00 w01 w00 w02");
    EXPECT_THROW(gd::acrtc_send_command(a.g, {0xE000, 1, 2, 3, 4, 5}), std::logic_error);
}

TEST(AcrtcLists, TheOriginListSendsTheOriginTheHostSet) {
    Artist10UnderTest a;
    gd::acrtc_program_registers(a.g);
    a.d.set(1581, 0x4001);
    a.d.set(1580, 0x0010);
    EXPECT_EQ(a.d.get(1581), 0x4001);
    EXPECT_EQ(a.d.get(1580), 0x0010);
    a.take_trace();
    gd::acrtc_send_list(a.g, GD_ACRTC_LIST(origin));
    EXPECT_EQ(a.take_trace(), "s w04 w00 w40 w01 w00 w10");
    a.g.d.work.x1 = 0;
    a.g.d.work.y1 = 0;
    gd::acrtc_point_rwp(a.g);
    EXPECT_EQ(a.parameter(12), 0x4001) << "the pointer at point (0, 0) is the origin";
    EXPECT_EQ(a.parameter(13), 0x0010);
}

struct ClipCase {
    const char* what;
    int16_t ox, oy, x1, y1, x2, y2;
    uint16_t area[4];  // registers 8-11
};
const ClipCase kClips[] = {
    {"the whole screen from (0, 0)", 0, 0, 0, 0, 1023, 767, {0, 0xFD01, 1023, 0}},
    {"a window at (100, 50)", 100, 50, 0, 0, 199, 99, {100, 0xFF6B, 299, 0xFFCE}},
    {"a clip rectangle inside its window", 10, 20, 5, 6, 30, 40, {15, 0xFFC4, 40, 0xFFE6}},
};

TEST(AcrtcParameters, TheClipWindowIsTheCurrentWindowsClipRectangleInChipCoordinates) {
    for (const ClipCase& c : kClips) {
        Artist10UnderTest a;
        gd::WindowState& w = a.g.d.win;
        w.origin_x = c.ox;
        w.origin_y = c.oy;
        w.clip_x1 = c.x1;
        w.clip_y1 = c.y1;
        w.clip_x2 = c.x2;
        w.clip_y2 = c.y2;
        gd::acrtc_set_clip_window(a.g);
        for (uint8_t r = 0; r < 4; ++r) EXPECT_EQ(a.parameter(uint8_t(8 + r)), c.area[r]) << c.what << " register " << 8 + r;
    }
}

TEST(AcrtcParameters, TheClipScreenIsTheWholeScreen) {
    Artist10UnderTest a;
    gd::acrtc_set_clip_screen(a.g);
    EXPECT_EQ(a.take_trace(), "s w08 w08 w00 w00 s w08 w09 wFD w01 s w08 w0A w03 wFF s w08 w0B w00 w00");
}

struct FontCase {
    uint16_t width, height;
    uint16_t pattern_end;
};
const FontCase kFonts[] = {
    {8, 14, 0xE080},   // the built-in font
    {8, 8, 0x8080},    // a marker glyph
    {16, 16, 0x0100},  // 16 wide carries into bit 8 and leaves bits 7-4 at 0
    {12, 24, 0x80C0},  // truncated to 16 bits
};

TEST(AcrtcParameters, PatternPointersFollowTheTextFont) {
    for (const FontCase& f : kFonts) {
        Artist10UnderTest a;
        a.g.d.font.width = f.width;
        a.g.d.font.height = f.height;
        gd::acrtc_set_pattern_pointers(a.g);
        EXPECT_EQ(a.parameter(5), 0);
        EXPECT_EQ(a.parameter(6), 0);
        EXPECT_EQ(a.parameter(7), f.pattern_end) << f.width << " x " << f.height;
    }
    Artist10UnderTest a;
    gd::acrtc_set_pattern_pointers(a.g);
    gd::acrtc_reset_pattern_pointers(a.g);
    a.take_trace();
    gd::acrtc_reset_pattern_pointers(a.g);
    EXPECT_EQ(a.take_trace(), "s w08 w05 w00 w00 s w08 w06 w00 w00 s w08 w07 w70 wF0");
    EXPECT_EQ(a.parameter(7), 0x70F0);
}

TEST(AcrtcParameters, TheReadWritePointerGoesHomeOrToAPoint) {
    Artist10UnderTest a;
    gd::acrtc_program_registers(a.g);  // 8 bits per pixel, 0x200 words a row
    gd::acrtc_send_list(a.g, GD_ACRTC_LIST(origin));
    a.d.set(1583, 0x4002);
    a.d.set(1582, 0x0030);
    a.take_trace();
    gd::acrtc_home_rwp(a.g);
    EXPECT_EQ(a.take_trace(), "s w08 w0C w40 w02 w08 w0D w00 w30") << "two commands after one wait";
    EXPECT_EQ(a.parameter(12), 0x4002);
    EXPECT_EQ(a.parameter(13), 0x0030);

    a.g.d.work.x1 = 7;
    a.g.d.work.y1 = 3;
    gd::acrtc_point_rwp(a.g);
    // The word of (7, 3): 7 / 2 + 3 x 0x200 = 0x603, the second pixel of its word (bit offset 8).
    EXPECT_EQ(a.parameter(12), 0x4000);
    EXPECT_EQ(a.parameter(13), 0x6030);
    const uint16_t remembered = a.acrtc().drawing_pointer_low;
    EXPECT_EQ(remembered, 0x6038);
    const std::string t = a.take_trace();
    EXPECT_EQ(t.substr(0, 25), "s w80 w00 w00 w07 wFF wFD") << "AMOVE x, -y";
}

}  // namespace
