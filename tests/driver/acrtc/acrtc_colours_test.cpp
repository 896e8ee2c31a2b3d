// acrtc_set_colours on a simulated ARTIST-10: the words it replicates at each depth, the operation byte of
// each write mode, and the cache that saves the two register writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "tests/driver/acrtc/acrtc_fixture.h"

namespace {

std::string colour_writes(uint16_t colour0, uint16_t colour1) {
    char t[64];
    std::snprintf(t, sizeof t, "s w08 w00 w%02X w%02X s w08 w01 w%02X w%02X", unsigned(colour0 >> 8),
                  unsigned(colour0 & 0xFF), unsigned(colour1 >> 8), unsigned(colour1 & 0xFF));
    return t;
}

struct ColourCase {
    const char* what;
    uint16_t bits_per_pixel, area_check;
    uint16_t mode, colour, background;
    uint16_t colour0_word, colour1_word;
    uint8_t operation;
};
const ColourCase kColours[] = {
    {"replace at 4 bits: all four nibbles", 4, 0x40, 4, 5, 0, 0x0000, 0x5555, 0x40},
    {"erase draws the background as colour 1", 4, 0x40, 1, 5, 3, 0x3333, 0x3333, 0x40},
    {"OR", 4, 0x40, 2, 0x0F, 0, 0x0000, 0xFFFF, 0x41},
    {"exclusive OR", 4, 0x40, 3, 1, 2, 0x2222, 0x1111, 0x43},
    {"any other mode replaces", 4, 0x40, 7, 2, 0, 0x0000, 0x2222, 0x40},
    {"mode 0 replaces", 4, 0x40, 0, 9, 6, 0x6666, 0x9999, 0x40},
    {"a colour wider than the depth spreads as the formula gives", 4, 0x40, 4, 0x1F, 0, 0x0000, 0xFFFF, 0x40},
    {"8 bits: the colour in both bytes", 8, 0x40, 4, 0xA5, 0x3C, 0x3C3C, 0xA5A5, 0x40},
    {"8 bits, erase", 8, 0x40, 1, 0xA5, 0x3C, 0x3C3C, 0x3C3C, 0x40},
    {"after a board set-up no area check", 4, 0, 3, 1, 0, 0x0000, 0x1111, 0x03},
};

TEST(AcrtcColours, ReplicatesAndChoosesTheOperationOfEachMode) {
    for (const ColourCase& c : kColours) {
        gdtest::Artist10UnderTest a;
        gd::set_acrtc_bits_per_pixel(a.g, c.bits_per_pixel);
        a.acrtc().area_check = c.area_check;
        gd::acrtc_set_colours(a.g, c.mode, c.colour, c.background);
        EXPECT_EQ(a.take_trace(), colour_writes(c.colour0_word, c.colour1_word)) << c.what;
        EXPECT_EQ(a.parameter(0), c.colour0_word) << c.what;
        EXPECT_EQ(a.parameter(1), c.colour1_word) << c.what;
        const uint8_t operation = a.acrtc().operation;
        EXPECT_EQ(operation, c.operation) << c.what;
    }
}

TEST(AcrtcColours, TheSameColoursTwiceSendNothingEvenAfterABoardReset) {
    gdtest::Artist10UnderTest a;
    gd::acrtc_set_colours(a.g, 4, 7, 1);
    EXPECT_NE(a.take_trace(), "");
    gd::acrtc_set_colours(a.g, 4, 7, 1);
    EXPECT_EQ(a.take_trace(), "");

    gd::acrtc_program_registers(a.g);
    a.board.chip().drawing().write_parameter(1, 0);  // the board lost its colours
    a.take_trace();
    gd::acrtc_set_colours(a.g, 4, 7, 1);
    EXPECT_EQ(a.take_trace(), "") << "the cache does not know the board was reset";
    gd::acrtc_reload_colours(a.g);
    EXPECT_EQ(a.take_trace(), colour_writes(0x1111, 0x7777)) << "so the set-ups send the cached words again";
    EXPECT_EQ(a.parameter(1), 0x7777);
}

TEST(AcrtcColours, TheColoursOfTheDriverAtLoadCountAsSet) {
    gdtest::Artist10UnderTest a;
    gd::acrtc_set_colours(a.g, 0, 0, 0);
    EXPECT_EQ(a.take_trace(), "");
    gd::acrtc_set_colours(a.g, 0, 0, 1);
    EXPECT_EQ(a.take_trace(), colour_writes(0x1111, 0x0000));
}

// A routine that sets the colour mode itself (glyph cell, row writer, cursor mask) between two calls with
// the same colours: the second call rebuilds the operation byte, so no command inherits that colour mode.
TEST(AcrtcColours, AGlyphStyleRoutineInBetweenForcesARebuild) {
    for (uint8_t mode : {gd::acrtc::kColourModeTransparent, gd::acrtc::kColourModeOpaque}) {
        gdtest::Artist10UnderTest a;
        gd::acrtc_set_colours(a.g, 3, 2, 0);
        a.take_trace();
        gd::acrtc_set_colour_mode(a.g, mode);
        const uint8_t glyph_operation = a.acrtc().operation;
        EXPECT_EQ(glyph_operation, 0x43 | mode) << "the routine's own colour mode, logic kept";
        EXPECT_EQ(a.take_trace(), "") << "setting the mode sends nothing";

        gd::acrtc_set_colours(a.g, 3, 2, 0);
        EXPECT_EQ(a.take_trace(), colour_writes(0x0000, 0x2222));
        const uint8_t operation = a.acrtc().operation;
        EXPECT_EQ(operation, 0x43) << "colour mode 00 again";
        gd::acrtc_set_colours(a.g, 3, 2, 0);
        EXPECT_EQ(a.take_trace(), "") << "and cached again";
    }
}

}  // namespace
