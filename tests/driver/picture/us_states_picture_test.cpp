// The US states map of a real drawing saved as picture files through sub-windows and drawn back reduced
// into other sub-windows, on gddart10 and the simulated ARTIST-10; the screens are written as PNG files
// into test-pictures/ of the build folder for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/acrtc/artist10_session.h"
#include "tests/driver/picture/picture_fixture.h"

namespace {

using gdtest::PictureUnderTest;

const std::vector<gdtest::Step>& us_states() {
    static const std::vector<gdtest::Step> calls =
        gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
    return calls;
}

TEST(UsStatesPicture, SavedThroughASubWindowAndDrawnBackReducedIntoAnother) {
    PictureUnderTest t;
    for (const gdtest::Step& s : us_states()) t.d.call_args(s.code, s.args);
    const std::vector<uint16_t> east = t.grab(560, 60, 900, 420);
    // The eastern states, saved; then the whole map.
    ASSERT_EQ(t.open(560, 60, 900, 420).ax, 0);
    ASSERT_EQ(t.save("EAST.DAD"), 0);
    ASSERT_EQ(t.close(), 0);
    ASSERT_EQ(t.open(0, 0, 917, 687).ax, 0);
    ASSERT_EQ(t.save("MAP.DAD"), 0);
    ASSERT_EQ(t.close(), 0);
    const size_t east_lit = t.lit(560, 60, 900, 420);
    ASSERT_GT(east_lit, 3000u);

    // Drawn back: the whole map at a quarter into a cleared sub-window at the lower left, the eastern
    // states at full size over the erased window, and at half size beside them.
    t.d.escape({28});
    ASSERT_EQ(t.draw("EAST.DAD", 20, 20, 0), 0);
    EXPECT_EQ(gdtest::differing_beyond_a_pixel(t.grab(20, 20, 360, 380), east, 341), "")
        << "full size: the saved pixels, the lines cut at the sub-window's edge a pixel aside at most";
    ASSERT_EQ(t.open(0, 460, 240, 686, 1).ax, 0);
    ASSERT_EQ(t.header("MAP.DAD").dx, t.d.ds);
    ASSERT_EQ(t.draw("MAP.DAD", 5, 465, 2), 0);
    EXPECT_GT(t.lit(5, 465, 5 + 229, 465 + 171), 1500u) << "the map at a quarter";
    ASSERT_EQ(t.draw("EAST.DAD", 400, 20, 1), 0);
    const size_t half = t.lit(400, 20, 400 + 170, 20 + 180);
    EXPECT_GT(half, east_lit / 4);
    EXPECT_LT(half, east_lit);
    EXPECT_EQ(t.lit(0, 0, 917, 687), t.lit(20, 20, 360, 380) + t.lit(5, 465, 234, 636) + half)
        << "nothing drawn outside the three pictures";
    t.picture("us_states_pictures.png");
    const std::vector<uint16_t> above = t.grab(0, 0, 917, 457);
    ASSERT_EQ(t.close(), 0);
    EXPECT_EQ(gdtest::differing(t.grab(0, 0, 917, 457), above, 918), "")
        << "closing draws the list into the sub-window only";
    EXPECT_GT(t.lit(0, 460, 240, 687), 0u) << "the map's part there";
    t.picture("us_states_closed.png");

    // None of it was recorded: the list draws the map alone again.
    t.erase_and_redraw();
    EXPECT_EQ(gdtest::differing(t.grab(560, 60, 900, 420), east, 341), "");
}

}  // namespace
