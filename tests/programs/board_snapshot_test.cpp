// Every kind of board saved and restored with the whole machine while its driver draws: the TIGA board with
// TIGACD resident in front of gddtiga, the zantTALIX board beside the VGA, whose picture it passes through
// while the drawing lock is off (its palette read from the VGA's DAC, its retraces waited for), and the
// HD63484 boards of each board layer (latches, strobed palettes, DACs of 4, 6 and 8 bits, a mode byte).
// After a restore the machine is as it was saved, and the same calls end as they did the first time: every
// call's registers, the clock, every monitor's picture, the machine's memory and the boards' registers, also
// when the machine drew something else before the restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/standard_pc.h"
#include "pc/dos/dos.h"
#include "pc/hw/palette_dac.h"
#include "pc/hw/reg8514_board.h"
#include "pc/hw/tiga/tiga_board.h"
#include "pc/hw/tiga/tiga_comm_driver.h"
#include "pc/hw/vga_adapter.h"
#include "pc/picture/monitor.h"
#include "pc/picture/image.h"
#include "tests/programs/driver_scenario.h"

namespace gdtest {

namespace {

// What the TIGA board holds that its driver set.
struct TigaSeen {
    std::vector<uint16_t> pixels;
    pc::TigaPen pen;
    pc::TigaRect clip;
    std::array<uint32_t, 256> palette{};
    uint16_t video_mode = 0, font = 0, param_word = 0;
    size_t fonts = 0;
    bool open = false, graphics_manager = false, module = false, cursor = false;
    uint32_t free_bytes = 0;
    uint64_t calls = 0;
    bool operator==(const TigaSeen&) const = default;
};

TigaSeen tiga_seen(pc::TigaBoard& b) {
    TigaSeen s;
    s.pixels = b.pixels();
    s.pen = b.pen();
    s.clip = b.clip();
    for (unsigned i = 0; i < 256; ++i) s.palette[i] = b.palette_rgb(uint8_t(i));
    s.video_mode = b.video_mode();
    s.font = b.selected_font();
    s.param_word = b.last_param_word();
    s.fonts = b.installed_fonts();
    s.open = b.is_open();
    s.graphics_manager = b.graphics_manager_loaded();
    s.module = b.module_loaded();
    s.cursor = b.cursor_shown();
    s.free_bytes = b.memory().free_bytes();
    s.calls = b.call_count();
    return s;
}

// What the zantTALIX board holds: its engine's registers and video memory, its CRT registers and DAC.
struct Reg8514Seen {
    pc::Reg8514Registers engine;
    pc::Reg8514Memory memory;
    pc::Reg8514Crt crt;
    pc::PaletteDac dac;
    uint64_t command_end_ns = 0;
    size_t writes = 0;
    bool operator==(const Reg8514Seen&) const = default;
};

// The machine as a run left it.
struct Seen {
    std::vector<pc::Regs> answers;  // of each call of the run
    uint64_t clock_ns = 0;
    std::vector<std::vector<uint8_t>> monitors;  // every monitor's picture
    std::vector<uint8_t> memory;                 // the drivers' data, TIGACD's table, DOS's
    std::optional<TigaSeen> tiga;
    std::optional<Reg8514Seen> reg8514;
    std::optional<pc::PaletteDac> vga_dac;
};

Seen seen(ScenarioSession& t, std::vector<pc::Regs> answers = {}) {
    pc::Machine& m = t.session.machine();
    Seen s;
    s.answers = std::move(answers);
    s.clock_ns = m.now_ns();
    for (const pc::MonitorSource* monitor : m.get<pc::Monitors>()->all()) s.monitors.push_back(monitor->frame().rgb);
    s.memory.assign(m.mem().raw().begin(), m.mem().raw().end());
    if (auto* tiga = m.get<pc::TigaBoard>()) s.tiga = tiga_seen(*tiga);
    if (const pc::Reg8514Board* b = pc::find_reg8514_board(m))
        s.reg8514 = Reg8514Seen{b->engine().registers(), b->engine().memory(), b->crt(), b->dac(),
                                b->engine().command_end_ns(), b->writes().size()};
    if (const pc::VgaAdapter* vga = pc::find_vga(m)) s.vga_dac = vga->dac();
    return s;
}

void expect_same(const Seen& got, const Seen& want, const char* when) {
    EXPECT_TRUE(got.answers == want.answers) << when << ": the registers each call answered";
    EXPECT_EQ(got.clock_ns, want.clock_ns) << when << ": the clock";
    ASSERT_EQ(got.monitors.size(), want.monitors.size()) << when;
    for (size_t i = 0; i < got.monitors.size(); ++i)
        EXPECT_TRUE(got.monitors[i] == want.monitors[i]) << when << ": the picture of monitor " << i + 1;
    EXPECT_TRUE(got.memory == want.memory) << when << ": the machine's memory";
    EXPECT_TRUE(got.tiga == want.tiga) << when << ": the TIGA board's pixels, pen, clip, palette, fonts, mode";
    EXPECT_TRUE(got.reg8514 == want.reg8514) << when << ": the zantTALIX engine, video memory, CRT registers, DAC";
    EXPECT_TRUE(got.vga_dac == want.vga_dac) << when << ": the VGA's DAC";
}

// The map's calls from `first`, `count` of them, each call's answer added to `answers`.
void draw_map(ScenarioSession& t, size_t first, size_t count, std::vector<pc::Regs>& answers) {
    const auto& map = us_states();
    for (size_t i = first; i < std::min(map.size(), first + count); ++i)
        answers.push_back(t.call(map[i].code, map[i].args()));
}

constexpr size_t kBefore = 400, kAfter = 400;

// What the driver does after the snapshot: more of the map, the drawing lock off (the zantTALIX board shows
// the VGA's picture through the VGA's palette; gddtiga sets the VGA mode) and on again, and more of the map.
Seen go_on(ScenarioSession& t) {
    std::vector<pc::Regs> answers;
    draw_map(t, kBefore, kAfter, answers);
    answers.push_back(t.call(4));
    answers.push_back(t.call(3));
    draw_map(t, kBefore + kAfter, kAfter / 2, answers);
    return seen(t, std::move(answers));
}

// Something else: other entries of the VGA's palette (as a DOS program writes them), the drawing window
// erased, the end of the map drawn, the screen released with API code 1.
void draw_something_else(ScenarioSession& t) {
    pc::PortBus& ports = t.session.machine().ports();
    ports.out8(0x3C8, 0);
    for (int i = 0; i < 3 * 16; ++i) ports.out8(0x3C9, uint8_t(63 - i % 64));
    t.session.escape({28});
    std::vector<pc::Regs> ignored;
    draw_map(t, us_states().size() - kAfter, kAfter, ignored);
    t.call(1);
}

class BoardSnapshot : public ::testing::TestWithParam<const char*> {};

TEST_P(BoardSnapshot, TheDriverDrawsTheSameAfterARestoreAsTheFirstTime) {
    const DriverScenario& s = driver_scenario(GetParam());
    ScenarioSession t(s);
    ASSERT_EQ(t.session.install_run().exit_code, 2) << t.session.install_run().output;
    const ScenarioSession::Start start = t.start_drawing();
    ASSERT_EQ(start.activate, 0);
    ASSERT_EQ(start.graphics, 0);
    std::vector<pc::Regs> ignored;
    draw_map(t, 0, kBefore, ignored);

    const Seen at_save = seen(t);
    const auto snapshot = t.session.machine().save();
    const Seen first = go_on(t);
    ASSERT_NE(first.clock_ns, at_save.clock_ns);
    ASSERT_TRUE(first.monitors != at_save.monitors) << "the map went on";
    if (first.reg8514) {
        ASSERT_TRUE(first.reg8514 != at_save.reg8514) << "the board's registers changed";
    } else if (first.tiga) {
        ASSERT_TRUE(first.tiga != at_save.tiga) << "the board's state changed";
    }

    t.session.machine().restore(*snapshot);
    expect_same(seen(t), at_save, "restored");
    expect_same(go_on(t), first, "the same calls again");

    draw_something_else(t);
    ASSERT_TRUE(seen(t).monitors != first.monitors);
    t.session.machine().restore(*snapshot);
    expect_same(seen(t), at_save, "restored after something else was drawn");
    const Seen again = go_on(t);
    expect_same(again, first, "the same calls after something else was drawn");
    pc::write_png(std::string(GD_PICTURE_DIR) + "/board_snapshot_" + s.name + ".png",
                  t.session.machine().get<pc::Monitors>()->primary()->frame());
}

INSTANTIATE_TEST_SUITE_P(Rows, BoardSnapshot,
                         ::testing::Values("gddtiga_16_colours", "gddtiga_256_colours", "gddztalix_1024x768",
                                           "gddztalix_1280x1024", "gddart12_layout_B", "gddzl530_8_bit_bus",
                                           "gddatl003", "gddatl007i", "gddgalse_256_colours", "gddpnt3_256_colours",
                                           "gddpnt1p"),
                         [](const auto& info) { return std::string(info.param); });

// TIGACD and gddtiga started at the DOS prompt after the snapshot: after the restore neither is resident
// (TIGACD's interrupt vector, DOS's memory and the board as before: closed, nothing loaded, no call logged),
// and both start again as they did the first time.
TEST(TigaSnapshot, TigacdAndTheDriverStartedAfterTheSnapshotAreGoneAfterTheRestore) {
    host::StandardPc pc;
    pc::Machine& m = pc.machine();
    pc::TigaBoard& board = pc::attach_tiga_board(m);
    const std::vector<uint8_t> memory(m.mem().raw().begin(), m.mem().raw().end());
    const pc::FarPtr vector = m.vector(pc::kTigaDefaultInterrupt);
    const auto snapshot = m.save();

    struct Started {
        pc::ProgramRun cd, driver;
        uint64_t clock_ns;
        pc::FarPtr vector;
        std::vector<uint8_t> memory;
        uint64_t board_calls;
    };
    auto start = [&] {
        Started s{pc.run("TIGACD"), pc.run("GDDTIGA"), m.now_ns(), m.vector(pc::kTigaDefaultInterrupt), {},
                  board.call_count()};
        s.memory.assign(m.mem().raw().begin(), m.mem().raw().end());
        return s;
    };
    const Started first = start();
    ASSERT_TRUE(first.cd.resident) << first.cd.output;
    ASSERT_TRUE(first.driver.resident) << first.driver.output;
    ASSERT_NE(first.vector, vector);

    m.restore(*snapshot);
    EXPECT_EQ(m.vector(pc::kTigaDefaultInterrupt), vector);
    EXPECT_TRUE(std::vector<uint8_t>(m.mem().raw().begin(), m.mem().raw().end()) == memory);
    EXPECT_FALSE(board.is_open());
    EXPECT_FALSE(board.graphics_manager_loaded());
    EXPECT_EQ(board.call_count(), 0u);

    const Started again = start();
    EXPECT_EQ(again.cd.output, first.cd.output);
    EXPECT_EQ(again.driver.output, first.driver.output);
    EXPECT_EQ(again.driver.exit_code, first.driver.exit_code);
    EXPECT_EQ(again.clock_ns, first.clock_ns);
    EXPECT_EQ(again.vector, first.vector);
    EXPECT_TRUE(again.memory == first.memory);
    EXPECT_EQ(again.board_calls, first.board_calls);
}

}  // namespace
}  // namespace gdtest
