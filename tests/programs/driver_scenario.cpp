#include "tests/programs/driver_scenario.h"

#include <stdexcept>
#include <string>

#include "host/ztalix_program.h"
#include "pc/core/errors.h"
#include "pc/dos/dos.h"
#include "pc/hw/acrtc_board.h"
#include "pc/hw/reg8514_board.h"
#include "pc/hw/tiga/tiga_board.h"
#include "pc/picture/monitor.h"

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


// The US states map, read once.
}  // namespace

const std::vector<support::ScriptCall>& us_states() {
    static const std::vector<support::ScriptCall> calls =
        support::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
    return calls;
}

std::span<const DriverScenario> every_driver_scenarios() { return kScenarios; }

const DriverScenario& driver_scenario(std::string_view name) {
    for (const DriverScenario& s : kScenarios)
        if (s.name == name) return s;
    throw std::invalid_argument("no driver scenario " + std::string(name));
}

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

ScenarioSession::Start ScenarioSession::start_drawing() {
    Start start{};
    start.activate = call(0).ax;
    call(30, {215, scenario.colour_mask});
    for (const auto& [id, value] : scenario.before_graphics) call(30, {id, value});
    start.graphics = call(2).ax;
    call(3);
    call(5);
    session.quarn().register_callback();
    return start;
}

pc::Image ScenarioSession::frame() {
    auto* monitors = session.machine().get<pc::Monitors>();
    return monitors->primary()->frame();
}

}  // namespace gdtest
