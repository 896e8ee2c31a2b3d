// The register loader and the read-back of the take-over path, on a simulated ARTIST-10: the port trace of
// a load, what the chip holds after it, and what the image holds after a board is taken over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/acrtc/acrtc_routine_id.h"
#include "driver/acrtc/artist10.h"
#include "driver/core/routines.h"
#include "tests/driver/acrtc/acrtc_fixture.h"
#include "tests/driver/acrtc/acrtc_trace_words.h"

namespace {

using gdtest::load_trace;

// The display registers of gddart10 at load, in the order they are programmed.
const std::vector<gdtest::RegisterValue> kArtist10Load = gdtest::artist10_load(8);

TEST(AcrtcRegisterLoad, WritesEachRegisterOnceInTheOrderOfTheImage) {
    gdtest::Artist10UnderTest a;
    EXPECT_EQ(gd::acrtc_program_registers(a.g), 0);
    EXPECT_EQ(a.take_trace(), load_trace(kArtist10Load));
    for (const auto& [reg, value] : kArtist10Load)
        if (reg != 0xEA) {
            EXPECT_EQ(a.control(reg), value) << std::hex << int(reg);
        }
    EXPECT_EQ(a.control(0x02) & 0x8000, 0) << "the CCR of the image ends the abort";
}

TEST(AcrtcRegisterLoad, TheImageTableEndsWithTheModeRegistersAndNamesEachRegisterOnce) {
    std::vector<uint8_t> seen;
    for (const gd::AcrtcImageRow& row : gd::acrtc_register_image_rows()) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), row.reg), 0) << std::hex << int(row.reg);
        seen.push_back(row.reg);
    }
    ASSERT_EQ(seen.size(), kArtist10Load.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], kArtist10Load[i].first);
}

// The host changes the image through API code 30 before the load; the next load programs it.
struct ImageChange {
    const char* what;
    std::vector<std::pair<uint16_t, uint16_t>> params;  // id, value
    uint8_t reg;
    uint16_t programmed;
};
const ImageChange kChanges[] = {
    {"a single-word register as it is", {{1509, 0x0320}}, 0x86, 0x0320},
    {"a pair takes the low byte of each", {{1505, 0x1252}, {1506, 0xFF07}}, 0x82, 0x5207},
    {"nibbles, each product within 8 bits", {{1547, 0x1E}, {1548, 2}, {1549, 0}, {1550, 0x0F}}, 0x90, 0xE20F},
    {"CCR", {{1563, 0x0200}}, 0x02, 0x0200},
    {"OMR", {{1564, 0xC038}}, 0x04, 0xC038},
    {"DCR", {{1565, 0x4000}}, 0x06, 0x4000},
    {"0xE8", {{1559, 0xB800}}, 0xE8, 0xB800},
};

TEST(AcrtcRegisterLoad, ProgramsTheImageAsTheHostLeftIt) {
    for (const ImageChange& c : kChanges) {
        gdtest::Artist10UnderTest a;
        for (const auto& [id, value] : c.params) a.d.set(id, value);
        gd::acrtc_program_registers(a.g);
        EXPECT_EQ(a.control(c.reg), c.programmed) << c.what;
    }
}

TEST(AcrtcRegisterLoad, PutsTheBoardsCursorIntoTheCursorHooks) {
    gdtest::Artist10UnderTest a;
    gd::acrtc_program_registers(a.g);
    EXPECT_EQ(a.d.data().hooks.cursor_on, gd::backend_routine(gd::AcrtcHookId::cursor_draw));
    EXPECT_EQ(a.d.data().hooks.cursor_off, gd::backend_routine(gd::AcrtcHookId::cursor_restore));
}

// A board whose pre-initialisation hook finds no board: the loader answers with its AX and writes nothing.
void no_board(gd::Gd&, pc::Regs& r) { r.ax = 0xFFFF; }
const gd::Routine<gd::HookKind> kPreinitHooks[] = {{"none", nullptr}, {"no_board", no_board}};
const gd::AcrtcBoardLayer kAbsentBoard = [] {
    gd::AcrtcBoardLayer b = gd::kArtist10Board;
    b.name = "absent";
    b.routines.hooks = kPreinitHooks;
    b.preinit_hook = gd::board_routine(1);
    return b;
}();

TEST(AcrtcRegisterLoad, ANonZeroPreinitHookIsReturnedBeforeAnyRegisterIsWritten) {
    gdtest::Artist10UnderTest a;
    gd::DriverVariant v = programs::kGddart10;
    v.board = &kAbsentBoard;
    gd::Gd g{a.g.m, a.g.cs, a.g.ds, a.g.ss, a.g.sp, a.g.d, v};
    EXPECT_EQ(gd::acrtc_program_registers(g), 0xFFFF);
    EXPECT_EQ(a.take_trace(), "");
}

// Take-over: a board found set up at 4 or 8 bits per pixel is read back, not written.
std::string read_back_trace() {
    std::string t;
    for (const gd::AcrtcImageRow& row : gd::acrtc_register_image_rows()) {
        if (row.source == gd::ImageSource::nibbles || row.source == gd::ImageSource::zero) continue;
        char w[40];
        std::snprintf(w, sizeof w, "a%02X r.. a%02X r.. a00 ", unsigned(row.reg), unsigned(row.reg + 1));
        t += w;
    }
    return t + "a00";
}
// The trace with the bytes read replaced by dots, for comparison with read_back_trace.
std::string without_read_values(std::string t) {
    for (size_t i = 0; (i = t.find('r', i)) != std::string::npos; i += 3) t.replace(i + 1, 2, "..");
    return t;
}

struct TakeOverCase {
    int depth;
    uint16_t ccr, omr, memory_width;
    uint16_t bits_per_pixel;
    uint16_t colour5_word;  // colour 5 replicated at that depth
};
const TakeOverCase kTakeOvers[] = {
    {8, 0x0300, 0xC030, 0x0200, 8, 0x0505},
    {4, 0x0200, 0xC038, 0x0100, 4, 0x5555},
    {8, 0x0300, 0xC030, 0x0200, 8, 0x0505},
};

TEST(AcrtcTakeOver, ReadsTheBoardBackAndFollowsItsDepth) {
    gdtest::Artist10UnderTest a;
    uint16_t colour = 4;
    for (const TakeOverCase& c : kTakeOvers) {
        for (const auto& [reg, value] : pc::artist10_preset_1024x768(c.depth)) a.board.chip().preset_register(reg, value);
        a.d.set(1571, 1);
        a.take_trace();
        EXPECT_EQ(gd::acrtc_program_registers(a.g), 0);
        EXPECT_EQ(without_read_values(a.take_trace()), read_back_trace()) << "nothing is written to the chip";
        EXPECT_EQ(a.d.get(1571), 0) << "the flag is cleared";
        EXPECT_EQ(a.d.get(1563), c.ccr);
        EXPECT_EQ(a.d.get(1564), c.omr);
        EXPECT_EQ(a.d.get(1527), c.memory_width);
        EXPECT_EQ(a.d.get(1505), 0x51);
        EXPECT_EQ(a.d.get(1506), 0x06);
        EXPECT_EQ(a.d.get(1530), 0xFFFF) << "single-word registers are stored as read";
        const uint16_t bits_per_pixel = gd::acrtc_bits_per_pixel(a.g);
        EXPECT_EQ(bits_per_pixel, c.bits_per_pixel);
        gd::acrtc_set_colours(a.g, 4, 5, colour++);  // a new background each time, so the colours go out
        EXPECT_EQ(a.parameter(1), c.colour5_word) << c.depth << " bits per pixel";
    }
}

TEST(AcrtcTakeOver, PairedBytesReadBackSignExtendedAndLoadAgainAsTheyWere) {
    pc::AcrtcBoardOptions o;
    o.register_presets = pc::artist10_preset_1024x768(4);
    o.register_presets.push_back({0x84, 0x803F});
    o.register_presets.push_back({0x90, 0x1234});
    gdtest::Artist10UnderTest a(o);
    a.d.set(1571, 1);
    gd::acrtc_program_registers(a.g);
    EXPECT_EQ(a.d.get(1507), 0xFF80);
    EXPECT_EQ(a.d.get(1508), 0x003F);
    EXPECT_EQ(a.d.get(1547), 0x0F) << "register 0x90 is not read back";

    a.board.chip().preset_register(0x84, 0);
    EXPECT_EQ(gd::acrtc_program_registers(a.g), 0) << "the flag is clear: the chip is programmed";
    EXPECT_EQ(a.control(0x84), 0x803F);
    EXPECT_EQ(a.control(0x90), 0xF1F1);
    EXPECT_EQ(a.control(0xCA), 0x0100) << "the depth read back is programmed again";
}

}  // namespace
