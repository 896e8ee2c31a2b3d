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
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/core/drv_cfg_record.h"
#include "host/ztalix_program.h"
#include "pc/core/errors.h"
#include "pc/dos/dos.h"
#include "pc/hw/acrtc_board.h"
#include "pc/hw/reg8514_board.h"
#include "pc/hw/tiga/tiga_board.h"
#include "pc/picture/monitor.h"
#include "tests/programs/driver_scenario.h"

namespace gdtest {

namespace {
template <const char* Kind>
void acrtc_board(pc::Machine& m) {
    pc::attach_acrtc_board(m, *pc::find_acrtc_board_row(Kind));
}
constexpr char kArtist10[] = "artist10", kArtist10Dac8[] = "artist10-8bit", kArtist12[] = "artist12",
               kArtist12B[] = "artist12-b", kArtist12mc[] = "artist12mc", kAtlas003[] = "atlas003",
               kAtlas007i[] = "atlas007i", kZl530[] = "zl530", kZl511[] = "zl511", kZl510[] = "zl510",
               kGalse[] = "galse", kPnt3[] = "pnt3", kGal2e[] = "gal2e", kGals[] = "gals", kGal2[] = "gal2",
               kPnt1p[] = "pnt1p";
// A zantLINEA board on an 8-bit bus (its status mirrored at status + 1).
template <const char* Kind>
void on_8bit_bus(pc::Machine& m) {
    pc::AcrtcBoardOptions o;
    o.eight_bit_bus = true;
    pc::attach_acrtc_board(m, *pc::find_acrtc_board_row(Kind), o);
}

// A zantTALIX board (2 MB) beside the VGA, one monitor, and gddztalix's file on C: with both timings.
void ztalix_board(pc::Machine& m) {
    pc::attach_reg8514_board(m, pc::Reg8514BoardOptions{1, true, &pc::kReg8514Models[1]});
    host::write_ztalix_program(m.get<pc::Dos>()->drives().find('C')->root, host::ZtalixPatch{});
}

// A TIGA board of 4 or 8 bits per pixel; TIGACD is started in front of the driver by the row.
template <int Bits>
void tiga_board(pc::Machine& m) {
    pc::TigaBoardSettings settings;
    settings.bits_per_pixel = Bits;
    pc::attach_tiga_board(m, settings);
}

const DriverScenario kScenarios[] = {
    {"gddart10_16_colours", "GDDART10", acrtc_board<kArtist10>, 0x0F, 6},
    {"gddart10_256_colours", "GDDART10", acrtc_board<kArtist10>, 0xFF, 6},
    {"gddart12_16_colours", "GDDART12", acrtc_board<kArtist12>, 0x0F, 8},
    {"gddart12_256_colours", "GDDART12", acrtc_board<kArtist12>, 0xFF, 8},
    {"gddart12_layout_B", "GDDART12", acrtc_board<kArtist12B>, 0x0F, 8},
    {"gddart12mc_16_colours", "GDDA12MC", acrtc_board<kArtist12mc>, 0x0F, 8},
    {"gddart12mc_256_colours", "GDDA12MC", acrtc_board<kArtist12mc>, 0xFF, 8},
    {"gddart10dl_256_colours", "GDDA10DL", acrtc_board<kArtist10Dac8>, 0xFF, 8},
    {"gddart10dl_16_colours", "GDDA10DL", acrtc_board<kArtist10Dac8>, 0x0F, 8},
    {"gddatl003", "GDDATL03", acrtc_board<kAtlas003>, 0x0F, 0},
    {"gddatl007i", "GDDAT07I", acrtc_board<kAtlas007i>, 0x0F, 4},
    {"gddzl530_16_bit_bus", "GDDZL530", acrtc_board<kZl530>, 0x0F, 4},
    {"gddzl530_8_bit_bus", "GDDZL530", on_8bit_bus<kZl530>, 0x0F, 4},
    {"gddzl511", "GDDZL511", acrtc_board<kZl511>, 0x0F, 4},
    {"gddzl510", "GDDZL510", acrtc_board<kZl510>, 0x0F, 4},
    {"gddzl510_8_bit_bus", "GDDZL510", on_8bit_bus<kZl510>, 0x0F, 4},
    {"gddzl510b", "GDDZL51B", acrtc_board<kZl510>, 0x0F, 4},
    {"gddgalse_16_colours", "GDDGALSE", acrtc_board<kGalse>, 0x0F, 8},
    {"gddgalse_256_colours", "GDDGALSE", acrtc_board<kGalse>, 0xFF, 8},
    {"gddpnt3_256_colours", "GDDPNT3", acrtc_board<kPnt3>, 0xFF, 8},
    {"gddpnt3_16_colours", "GDDPNT3", acrtc_board<kPnt3>, 0x0F, 8},
    {"gddgal2e_256_colours", "GDDGAL2E", acrtc_board<kGal2e>, 0xFF, 8},
    {"gddgal2e_16_colours", "GDDGAL2E", acrtc_board<kGal2e>, 0x0F, 8},
    {"gddgals_16_colours", "GDDGALS", acrtc_board<kGals>, 0x0F, 8},
    {"gddgals_256_colours", "GDDGALS", acrtc_board<kGals>, 0xFF, 8},
    {"gddgal2_256_colours", "GDDGAL2", acrtc_board<kGal2>, 0xFF, 8},
    {"gddgal2_16_colours", "GDDGAL2", acrtc_board<kGal2>, 0x0F, 8},
    {"gddpnt1p", "GDDPNT1P", acrtc_board<kPnt1p>, 0x0F, 8},
    {"gddztalix_1024x768", "GDDTALIX", ztalix_board, 0xFF, 8},
    {"gddztalix_1280x1024", "GDDTALIX", ztalix_board, 0xFF, 8, {{1000, 1280}, {1001, 1024}}},
    {"gddtiga_16_colours", "GDDTIGA", tiga_board<4>, 0x0F, 8, {}, {"TIGACD"}},
    {"gddtiga_256_colours", "GDDTIGA", tiga_board<8>, 0xFF, 8, {}, {"TIGACD"}},
};

// Quarn's calls of a machine script ("call CODE bx=.. cx=.. dx=.. si=.. di=.."), the other lines skipped.
struct Call {
    uint16_t code;
    std::vector<int> args;
};
const std::vector<Call>& us_states() {
    static const std::vector<Call> calls = [] {
        std::vector<Call> out;
        std::ifstream f(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
        std::string line;
        while (std::getline(f, line)) {
            std::istringstream in(line);
            std::string word;
            if (!(in >> word) || word != "call") continue;
            Call c{};
            in >> c.code;
            c.args.assign(5, 0);
            const char* regs[5] = {"bx", "cx", "dx", "si", "di"};
            while (in >> word) {
                const size_t eq = word.find('=');
                for (int i = 0; i < 5; ++i)
                    if (word.substr(0, eq) == regs[i]) c.args[size_t(i)] = std::stoi(word.substr(eq + 1), nullptr, 0);
            }
            out.push_back(c);
        }
        return out;
    }();
    return calls;
}

size_t differing(const pc::Image& a, const pc::Image& b) {
    if (a.width != b.width || a.height != b.height) return size_t(-1);
    size_t n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}
}  // namespace

ScenarioSession::ScenarioSession(const DriverScenario& s)
    : session(s.program,
              [&s](pc::Machine& m) {
                  s.attach(m);
                  for (const std::string& command : s.resident_first) {
                      const pc::ProgramRun run = m.get<pc::Dos>()->run(command);
                      if (!run.resident) throw pc::MachineError(command + " did not stay resident: " + run.output);
                  }
              }),
      scenario(s) {}

pc::Regs ScenarioSession::call(uint16_t code, const std::vector<int>& args) {
    pc::Regs r = session.quarn().fresh_regs();
    uint16_t* words[] = {&r.bx, &r.cx, &r.dx, &r.si, &r.di};
    for (size_t i = 0; i < 5; ++i) *words[i] = i < args.size() ? uint16_t(args[i]) : 0;
    return session.call(code, r);
}

pc::Image ScenarioSession::frame() {
    auto* monitors = session.machine().get<pc::Monitors>();
    return monitors->primary()->frame();
}

namespace {

class EveryDriver : public ::testing::TestWithParam<DriverScenario> {};

}  // namespace

void PrintTo(const DriverScenario& s, std::ostream* os) { *os << s.name; }

namespace {

TEST_P(EveryDriver, RunsQuarnsSessionOnItsBoard) {
    const DriverScenario& s = GetParam();
    ScenarioSession t(s);
    ASSERT_EQ(t.session.install_run().exit_code, 2) << t.session.install_run().output;
    EXPECT_NE(t.session.install_run().output.find("Installed"), std::string::npos);

    ASSERT_EQ(t.call(0).ax, 0);
    t.call(30, {215, s.colour_mask});
    for (const auto& [id, value] : s.before_graphics) t.call(30, {id, value});
    ASSERT_EQ(t.call(2).ax, 0);
    t.call(3);
    t.call(5);
    t.session.quarn().register_callback();  // its scale factors follow the layout now on the screen
    const pc::Image empty = t.frame();
    // An HD63484 board shows the base screen where the chip's display registers put it: the driver's
    // register image covers the board's whole screen, no pixel of its monitor is left blank.
    if (const auto* boards = t.session.machine().get<pc::AcrtcBoards>())
        for (const pc::AcrtcBoard* b : boards->all()) {
            const std::optional<std::vector<uint16_t>> shown = b->shown_indices();
            ASSERT_TRUE(shown.has_value()) << "the display is on";
            EXPECT_EQ(std::count(shown->begin(), shown->end(), pc::kAcrtcBlank), 0) << "blank pixels";
        }

    for (const Call& c : us_states()) t.call(c.code, c.args);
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

INSTANTIATE_TEST_SUITE_P(Table, EveryDriver, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gdtest
