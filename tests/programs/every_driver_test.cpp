// Every driver program through the same scenario on its simulated board, as Quarn runs it: install, API
// codes 0, 2, 3 and 5, the US states map drawn, erased and drawn again from the display list pixel for
// pixel, a zoom to a window and zoom all back to the picture as drawn, a pixel row written and read back,
// a palette entry set and read back, API code 1, and de-install; at each depth the driver offers. A driver
// joins by a row of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/core/drv_cfg_record.h"
#include "pc/dos/dos.h"
#include "pc/hw/acrtc_board.h"
#include "pc/picture/monitor.h"
#include "support/script_calls.h"
#include "tests/programs/driver_scenario.h"

namespace gdtest {

namespace {
size_t differing(const pc::Image& a, const pc::Image& b) {
    if (a.width != b.width || a.height != b.height) return size_t(-1);
    size_t n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

class EveryDriver : public ::testing::TestWithParam<DriverScenario> {};

}  // namespace

void PrintTo(const DriverScenario& s, std::ostream* os) { *os << s.name; }

namespace {

TEST_P(EveryDriver, RunsQuarnsSessionOnItsBoard) {
    const DriverScenario& s = GetParam();
    ScenarioSession t(s);
    ASSERT_EQ(t.session.install_run().exit_code, 2) << t.session.install_run().output;
    EXPECT_NE(t.session.install_run().output.find("Installed"), std::string::npos);

    const ScenarioSession::Start start = t.start_drawing();
    ASSERT_EQ(start.activate, 0);
    ASSERT_EQ(start.graphics, 0);
    const pc::Image empty = t.frame();
    // An HD63484 board shows the base screen where the chip's display registers put it: the driver's
    // register image covers the board's whole screen, no pixel of its monitor is left blank.
    if (const auto* boards = t.session.machine().get<pc::AcrtcBoards>())
        for (const pc::AcrtcBoard* b : boards->all()) {
            const std::optional<std::vector<uint16_t>> shown = b->shown_indices();
            ASSERT_TRUE(shown.has_value()) << "the display is on";
            EXPECT_EQ(std::count(shown->begin(), shown->end(), pc::kAcrtcBlank), 0) << "blank pixels";
        }

    for (const support::ScriptCall& c : us_states()) t.call(c.code, c.args());
    const pc::Image drawn = t.frame();
    pc::write_png(std::string(GD_PICTURE_DIR) + "/every_driver_" + s.name + ".png", drawn);
    EXPECT_GT(differing(empty, drawn), 5000u) << "the map is on the screen";

    // Erased (the bird's-eye window keeps its copy), and drawn again from the list.
    t.session.escape({28});
    EXPECT_GT(differing(drawn, t.frame()), 5000u) << "the drawing window erased";
    EXPECT_EQ(t.session.escape({4}).ax, 0xFFFF);
    EXPECT_EQ(differing(drawn, t.frame()), 0u) << "regenerated pixel for pixel";

    // A zoom to the window of the view's middle fifth, then zoom all (the first hotkey) back to the whole.
    const int vx1 = int16_t(t.session.get(238)), vy1 = int16_t(t.session.get(239));
    const int vx2 = int16_t(t.session.get(240)), vy2 = int16_t(t.session.get(241));
    const int w = vx2 - vx1, h = vy2 - vy1;
    EXPECT_EQ(t.call(61, {vx1 + 2 * w / 5, vy1 + 2 * h / 5, vx1 + 3 * w / 5, vy1 + 3 * h / 5}).ax, 0xFFFF);
    EXPECT_GT(differing(drawn, t.frame()), 10000u) << "zoomed in";
    t.call(70, {22, 1, 0, 0, 5});  // drawing mode
    t.session.quarn().callback().queue_key(gd::default_drv_cfg().hotkey_codes[0]);
    t.call(70, {0, 0, 0, 1, 7});
    EXPECT_EQ(differing(drawn, t.frame()), 0u) << "zoom all: the picture as drawn";

    // A pixel row in the drawing window, written and read back.
    const std::vector<uint8_t> row{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const pc::FarPtr src = t.session.quarn().place_bytes(row);
    pc::Regs wr = t.session.quarn().fresh_regs();
    wr.bx = 40;
    wr.cx = 30;
    wr.dx = uint16_t(row.size());
    wr.es = src.seg;
    wr.si = src.off;
    t.session.call(56, wr);
    const pc::FarPtr dst = t.session.quarn().place_bytes(std::vector<uint8_t>(row.size(), 0xEE));
    pc::Regs rd = wr;
    rd.di = dst.off;
    rd.es = dst.seg;
    t.session.call(55, rd);
    for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(t.session.machine().mem().read8(dst + uint16_t(i)), row[i]) << i;

    // A palette entry set and read back as the board's palette hardware keeps it.
    const uint8_t rgb[3] = {255, 128, 3};
    const pc::FarPtr back = t.session.quarn().place_bytes({0xEE, 0xEE, 0xEE});
    t.call(32, {3, rgb[1] << 8 | rgb[0], rgb[2]});
    pc::Regs get = t.session.quarn().fresh_regs();
    get.bx = 3;
    get.es = back.seg;
    get.si = back.off;
    t.session.call(33, get);
    for (int i = 0; i < 3; ++i) {
        const int keep = s.palette_bits;
        const uint8_t want = keep == 0 ? 0xEE : uint8_t((rgb[i] >> (8 - keep)) << (8 - keep));
        EXPECT_EQ(t.session.machine().mem().read8(back + uint16_t(i)), want) << "component " << i;
    }

    EXPECT_EQ(t.call(1).ax, 0);
    const pc::ProgramRun gone = t.session.pc().run(s.program);
    EXPECT_EQ(gone.exit_code, 1) << gone.output;
    EXPECT_NE(gone.output.find("Deinstalled"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryDriver, ::testing::ValuesIn(every_driver_scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gdtest
