// The default palette: 18 fixed colours, 7 hues of 34 shades, its layout parameters, and the entries up to
// the colour mask sent at graphics start.
#include <gtest/gtest.h>

#include "driver/screen/default_palette.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

struct EntryCase {
    uint8_t index;
    gd::Rgb rgb;
};

const EntryCase kEntries[] = {
    {0, {0, 0, 0}},          {1, {255, 0, 0}},        {7, {255, 255, 255}},   {8, {150, 150, 150}},
    {9, {180, 0, 0}},        {14, {0, 180, 180}},     {15, {190, 190, 190}},  {16, {220, 220, 220}},
    {17, {240, 240, 240}},   {18, {90, 0, 0}},        {19, {95, 5, 5}},       {51, {255, 165, 165}},
    {52, {0, 90, 0}},        {18 + 34 * 2 + 10, {140, 140, 50}},  // the yellow hue (entry 3), shade 10
    {18 + 34 * 3, {0, 0, 90}}, {18 + 34 * 5 + 33, {165, 255, 255}}, {18 + 34 * 6, {90, 90, 90}},
    {255, {255, 255, 255}},
};

TEST(DefaultPalette, HasTheFixedColoursAndTheShadesOfEachHue) {
    for (const EntryCase& c : kEntries) {
        const gd::Rgb e = gd::default_palette_entry(c.index);
        EXPECT_EQ(e, c.rgb) << "entry " << int(c.index) << ": " << int(e.red) << "," << int(e.green) << ","
                            << int(e.blue);
    }
}

TEST(DefaultPalette, GraphicsStartSendsTheEntriesUpToTheColourMask) {
    struct Case {
        uint16_t mask;
        size_t sent;
    };
    for (const Case& c : {Case{0x0F, 16}, Case{0xFF, 256}, Case{0xFFFF, 256}, Case{0, 1}}) {
        gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
        ASSERT_EQ(gdtest::start_graphics(d, {.params = {{215, c.mask}}}), 0);
        std::vector<std::string> sent;
        for (const std::string& call : gdtest::backend_calls(d.m).calls)
            if (call.starts_with("gd_set_palette_entry")) sent.push_back(call);
        ASSERT_EQ(sent.size(), c.sent) << "mask " << c.mask;
        EXPECT_EQ(sent.front(), "gd_set_palette_entry(0,0,0,0)");
        if (c.sent == 256) {
            EXPECT_EQ(sent[51], "gd_set_palette_entry(51,255,165,165)");
            EXPECT_EQ(sent[255], "gd_set_palette_entry(255,255,255,255)");
        }
        EXPECT_EQ(d.get(236), 18);
        EXPECT_EQ(d.get(216), 34);
        EXPECT_EQ(d.get(237), 7);
    }
}

TEST(DefaultPalette, AFailedBoardInitialisationSendsNoPalette) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    d.activate();
    gdtest::backend_calls(d.m).init_result = 0xFFFF;
    EXPECT_EQ(d.call(2).ax, 0xFFFF);
    EXPECT_EQ(d.get(236), 8) << "the palette layout as it was";
    for (const std::string& call : gdtest::backend_calls(d.m).calls) EXPECT_FALSE(call.starts_with("gd_set_palette"));
}

}  // namespace
