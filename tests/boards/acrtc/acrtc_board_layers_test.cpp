// The board layers of the ARTIST-12 family and the ATLAS boards on their simulated boards: presence tests
// and port layouts, the take-over, the RAMDACs and DACs behind API codes 32 and 33, and pixel rows on a chip
// that runs 8 bits per pixel with 16 colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/acrtc/acrtc_data.h"
#include "driver/core/driver_description.h"
#include "driver/core/routine_calls.h"
#include "host/standard_pc.h"
#include "programs/drivers.h"
#include "pc/hw/acrtc_board.h"
#include "pc/picture/image.h"

namespace {

// A driver started with its board attached first, and Quarn beside it.
struct OnBoard {
    OnBoard(const char* program, const char* kind, pc::AcrtcBoardOptions options = {},
            const std::function<void(pc::Machine&)>& more = {})
        : s(program, [&](pc::Machine& m) {
              if (kind) pc::attach_acrtc_board(m, *pc::find_acrtc_board_row(kind), options);
              if (more) more(m);
          }) {
        if (kind) board = s.machine().get<pc::AcrtcBoards>()->all().front();
        s.call(0);
    }
    host::DriverSession s;
    pc::AcrtcBoard* board = nullptr;

    // API code 2, and the drawing lock off when it succeeded.
    uint16_t start() {
        const uint16_t ax = s.call(2).ax;
        if (ax == 0) s.call(3);
        return ax;
    }
    pc::Regs call(uint16_t code, std::vector<uint16_t> w) {
        pc::Regs r = s.quarn().fresh_regs();
        uint16_t* regs[] = {&r.bx, &r.cx, &r.dx, &r.si, &r.di};
        for (size_t i = 0; i < w.size() && i < 5; ++i) *regs[i] = w[i];
        return s.call(code, r);
    }
    // API code 32 with BX = index and the three components.
    void set_entry(uint16_t index, uint8_t r, uint8_t g, uint8_t b) { call(32, {index, uint16_t(g << 8 | r), b}); }
    // API code 33 into three bytes that start as 0xEE.
    std::vector<uint8_t> get_entry(uint16_t index) {
        const pc::FarPtr p = s.quarn().place_bytes({0xEE, 0xEE, 0xEE});
        pc::Regs r = s.quarn().fresh_regs();
        r.bx = index;
        r.es = p.seg;
        r.si = p.off;
        s.call(33, r);
        return {s.machine().mem().read8(p), s.machine().mem().read8(p + 1), s.machine().mem().read8(p + 2)};
    }
    // The board's latch writes to a port since the last clear.
    std::vector<uint8_t> latch_writes(uint16_t port) const {
        std::vector<uint8_t> out;
        for (const pc::ControlPortAccess& a : board->control_log())
            if (a.write && a.port == port) out.push_back(a.value);
        return out;
    }
};

TEST(Artist12Layout, TheIdByteChoosesTheLayoutAtEveryGraphicsStart) {
    struct Case {
        const char* what;
        const char* kind;
        uint8_t id;
        uint16_t option, data_port, ramdac_index;
    };
    const Case cases[] = {
        {"bit 3 set: layout A", "artist12", 0x08, 1, 0x3EE, 0x3E8},
        {"bit 3 clear: layout B", "artist12-b", 0x00, 0, 0x3E1, 0x3E9},
        {"other bits do not count", "artist12", 0xF8 & 0xFE, 1, 0x3EE, 0x3E8},
    };
    for (const Case& c : cases) {
        pc::AcrtcBoardOptions o;
        o.latch_reads = c.id;
        OnBoard t("GDDART12", c.kind, o);
        ASSERT_EQ(t.start(), 0) << c.what;
        EXPECT_EQ(t.s.get(1570), c.option) << c.what;
        EXPECT_EQ(t.s.get(1501), c.data_port) << c.what;
        EXPECT_EQ(t.s.get(1502), c.data_port) << c.what;
        EXPECT_EQ(t.s.get(1503), 0x3E0) << c.what;
        EXPECT_EQ(t.s.get(1500), 0x3E0) << c.what << ": the address port stays";
        t.set_entry(5, 255, 128, 3);
        const pc::PaletteDac::Entry e = t.board->dac().entry(5);
        EXPECT_EQ((std::vector<int>{e.red, e.green, e.blue}), (std::vector<int>{255, 128, 3})) << c.what;
        EXPECT_EQ(t.get_entry(5), (std::vector<uint8_t>{255, 128, 3})) << c.what;
        EXPECT_EQ(t.board->dac().control_register(4), 0x0F) << c.what << ": the read mask is the colour mask";
        EXPECT_EQ(t.board->dac().control_register(6), 0x40) << c.what;
    }
}

TEST(Artist12Layout, ABitThreeThatFlipsBetweenTwoStartsMovesThePorts) {
    OnBoard t("GDDART12", "artist12");
    ASSERT_EQ(t.start(), 0);
    EXPECT_EQ(t.s.get(1570), 1);
    t.board->set_latch_reads(0x00);
    ASSERT_EQ(t.start(), 0);
    EXPECT_EQ(t.s.get(1570), 0);
    EXPECT_EQ(t.s.get(1501), 0x3E1);
    t.board->set_latch_reads(0x08);
    ASSERT_EQ(t.start(), 0);
    EXPECT_EQ(t.s.get(1570), 1);
    EXPECT_EQ(t.s.get(1501), 0x3EE);
}

TEST(Artist12Layout, NoBoardFailsGraphicsStartAndWritesNothing) {
    pc::AcrtcBoardOptions o;
    o.latch_reads = 0xFF;  // what base + 4 reads where no board answers
    OnBoard there("GDDART12", "artist12", o);
    there.board->clear_control_log();
    EXPECT_EQ(there.start(), 0xFFFF);
    for (const pc::ControlPortAccess& a : there.board->control_log()) EXPECT_FALSE(a.write) << a.port;
    EXPECT_FALSE(there.board->chip().control().display_started());
    OnBoard none("GDDART12", nullptr);
    EXPECT_EQ(none.start(), 0xFFFF);
}

TEST(Artist12Layout, TakeOverStillTestsForTheBoardButLeavesItsControlPort) {
    for (const char* kind : {"artist12", "artist12-b"}) {
        OnBoard t("GDDART12", kind);
        ASSERT_EQ(t.start(), 0) << kind;
        const uint16_t control = std::string(kind) == "artist12" ? 0x3E6 : 0x3E3;
        EXPECT_EQ(t.latch_writes(control), (std::vector<uint8_t>{7, 6, 0})) << kind;
        t.board->clear_control_log();
        t.s.set(1571, 1);
        ASSERT_EQ(t.start(), 0) << kind;
        EXPECT_TRUE(t.latch_writes(control).empty()) << kind;
        EXPECT_EQ(t.s.get(1571), 0) << kind << ": the registers were read back";
        EXPECT_EQ(t.s.get(1509), 0x0423) << kind;
    }
    OnBoard mc("GDDA12MC", "artist12mc");
    ASSERT_EQ(mc.start(), 0);
    EXPECT_EQ(mc.latch_writes(0x3E3), (std::vector<uint8_t>{7, 6, 0}));
    EXPECT_EQ(mc.latch_writes(0x3E4), (std::vector<uint8_t>{0x10}));
    mc.board->clear_control_log();
    mc.s.set(1571, 1);
    ASSERT_EQ(mc.start(), 0);
    EXPECT_TRUE(mc.latch_writes(0x3E3).empty());
    EXPECT_TRUE(mc.latch_writes(0x3E4).empty());
}

TEST(Artist10dl, TheModeLatchFollowsTheColourMaskButTheChipStaysAtEightBits) {
    struct Case {
        uint16_t mask;
        uint8_t mode_bits;
    };
    for (const Case& c : {Case{0xFF, 2}, Case{0x0F, 1}}) {
        OnBoard t("GDDA10DL", "artist10-8bit");
        t.s.set(215, c.mask);
        ASSERT_EQ(t.start(), 0);
        const std::vector<uint8_t> mode = t.latch_writes(0x3E4);
        ASSERT_EQ(mode.size(), 1u) << c.mask;
        EXPECT_EQ(mode[0] & 3, c.mode_bits) << c.mask;
        EXPECT_EQ(t.board->chip().control().depth_code(), 3) << c.mask;
        EXPECT_EQ(t.s.get(1563), 0x0300) << c.mask;
        EXPECT_EQ(t.board->dac().control_register(4), c.mask);
        t.set_entry(200, 255, 128, 3);
        EXPECT_EQ(t.get_entry(200), (std::vector<uint8_t>{255, 128, 3})) << "the index is not limited";
    }
}

// The arrow cursor shown and moved over pixels of every value of a byte: at 8 bits per pixel with 16 colours
// its save-under keeps whole pixels.
TEST(Artist12Rows, TheArrowCursorPutsBackPixelsAboveTheColourMask) {
    OnBoard t("GDDART12", "artist12");
    ASSERT_EQ(t.start(), 0);
    std::vector<uint8_t> row(64);
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 37 + 5);
    t.s.set(1180, 1);
    for (int y = 300; y < 330; ++y) {
        const pc::FarPtr p = t.s.quarn().place_bytes(row);
        pc::Regs r = t.s.quarn().fresh_regs();
        r.bx = 600;
        r.cx = uint16_t(y);
        r.dx = uint16_t(row.size());
        r.es = p.seg;
        r.si = p.off;
        t.s.call(56, r);
        t.s.quarn().reset_buffers();
    }
    EXPECT_EQ(t.board->shown_index(601, 300), row[1]);
    const std::vector<uint16_t> before = *t.board->shown_indices();
    auto hook = [&](bool on, int x, int y) {
        pc::Regs r = t.s.quarn().fresh_regs();
        r.cs = t.s.machine().vector(0x79).seg;
        gd::Gd g = gd::enter_driver(t.s.machine(), r, programs::kGddart12);
        g.d.cursor_x = int16_t(x);
        g.d.cursor_y = int16_t(y);
        pc::Regs h = g.call_regs(0);
        gd::call_hook(g, on ? g.d.hooks.cursor_on : g.d.hooks.cursor_off, h);
    };
    hook(true, 605, 305);
    EXPECT_NE(*t.board->shown_indices(), before);
    hook(false, 605, 305);
    hook(true, 620, 310);
    hook(false, 620, 310);
    EXPECT_EQ(*t.board->shown_indices(), before);
}

TEST(Atlas003Probe, TheBoardIsLookedForAt0x2A0ThenAt0x3C0) {
    // A port that gives the board's id at 0x2A5 while no chip answers there.
    struct IdOnly : pc::PortDevice {
        uint8_t in8(uint16_t) override { return 0x07; }
        void out8(uint16_t, uint8_t) override {}
    };
    auto id_only = std::make_shared<IdOnly>();
    struct Case {
        const char* what;
        int board_at;  // 0: none
        bool id_at_0x2A0;
        uint16_t ax, base;
    };
    const Case cases[] = {
        {"at 0x2A0", 0x2A0, false, 0, 0x2A0},
        {"at 0x3C0 only", 0x3C0, false, 0, 0x3C0},
        {"at neither", 0, false, 0xFFFF, 0x3C0},
        {"id right at 0x2A0, status wrong; the board at 0x3C0", 0x3C0, true, 0, 0x3C0},
        {"id right at 0x2A0, status wrong; no board at 0x3C0", 0, true, 0xFFFF, 0x3C0},
    };
    for (const Case& c : cases) {
        pc::AcrtcBoardOptions o;
        if (c.board_at) o.port_base = uint16_t(c.board_at);
        OnBoard t("GDDATL03", c.board_at ? "atlas003" : nullptr, o, [&](pc::Machine& m) {
            if (c.id_at_0x2A0) m.ports().claim(0x2A5, 0x2A5, id_only.get());
        });
        EXPECT_EQ(t.start(), c.ax) << c.what;
        EXPECT_EQ(t.s.get(1500), c.base) << c.what;
        if (c.ax == 0) {
            EXPECT_EQ(t.s.get(1503), c.base + 2) << c.what;
            EXPECT_EQ(t.latch_writes(uint16_t(c.base + 6)), (std::vector<uint8_t>{0x48})) << c.what;
            EXPECT_TRUE(t.board->chip().control().display_started()) << c.what;
            EXPECT_EQ(t.get_entry(3), (std::vector<uint8_t>{0xEE, 0xEE, 0xEE})) << c.what << ": no palette";
        }
        if (c.id_at_0x2A0) t.s.machine().ports().release(id_only.get());
    }
}

TEST(Atlas007iDac, IndexesAboveTheColourMaskWriteNothingAndComponentsKeepFourBits) {
    OnBoard t("GDDAT07I", "atlas007i");
    ASSERT_EQ(t.start(), 0);
    t.set_entry(3, 0xF0, 0x80, 0x0F);
    const pc::PaletteDac::Entry e = t.board->dac().entry(3);
    EXPECT_EQ((std::vector<int>{e.red, e.green, e.blue}), (std::vector<int>{15, 8, 0}));
    EXPECT_EQ(t.get_entry(3), (std::vector<uint8_t>{0xF0, 0x80, 0x00}));
    const pc::PaletteDac::Entry before = t.board->dac().entry(0);
    for (uint16_t index : {uint16_t(16), uint16_t(0xFFFF)}) {
        t.set_entry(index, 0x50, 0x50, 0x50);
        EXPECT_EQ(t.board->dac().entry(0), before) << index;
        EXPECT_EQ(t.get_entry(index), (std::vector<uint8_t>{0xEE, 0xEE, 0xEE})) << index;
    }
    EXPECT_EQ(t.latch_writes(0x2C0).back(), 0) << "the DAC switched out after each access";
}

// Whether the driver sends the chip's words as 16-bit transfers (no call reports it).
bool word_io(OnBoard& t, const gd::DriverVariant& v) {
    pc::Regs r = t.s.quarn().fresh_regs();
    r.cs = t.s.machine().vector(0x79).seg;
    gd::Gd g = gd::enter_driver(t.s.machine(), r, v);
    return gd::acrtc_data(g).word_io != 0;
}

TEST(ZantLineaBus, TheOptionWordOrTheStatusWordChoosesTheBusOnceAndWordModeStays) {
    struct Case {
        const char* what;
        bool board, eight_bit_bus;
        uint16_t option;
        uint16_t ax;
        bool words;
    };
    const Case cases[] = {
        {"probe, 16-bit bus: status word 0x0023", true, false, 0xFFFF, 0, true},
        {"probe, 8-bit bus: status word 0x2323", true, true, 0xFFFF, 0, false},
        {"probe, no board: status word 0xFFFF", false, false, 0xFFFF, 0xFFFF, false},
        {"option 0 on a 16-bit bus: byte pairs", true, false, 0, 0, false},
        {"option 1: words without a look at the board", true, false, 1, 0, true},
        {"option 0, no board: no status 0x23 after the abort", false, false, 0, 0xFFFF, false},
    };
    const std::pair<const char*, const gd::DriverVariant*> drivers[] = {
        {"GDDZL530", &programs::kGddzl530}, {"GDDZL511", &programs::kGddzl511},
        {"GDDZL510", &programs::kGddzl510}, {"GDDZL51B", &programs::kGddzl510b}};
    for (const auto& [program, variant] : drivers) {
        for (const Case& c : cases) {
            pc::AcrtcBoardOptions o;
            o.eight_bit_bus = c.eight_bit_bus;
            const std::string kind = std::string(program) == "GDDZL530" ? "zl530" : std::string(program) == "GDDZL511" ? "zl511" : "zl510";
            OnBoard t(program, c.board ? kind.c_str() : nullptr, o);
            t.s.set(1570, c.option);
            EXPECT_EQ(t.start(), c.ax) << program << ": " << c.what;
            EXPECT_EQ(word_io(t, *variant), c.words) << program << ": " << c.what;
            if (c.words && c.ax == 0) {
                t.s.set(1570, 0);
                EXPECT_EQ(t.start(), 0) << program;
                EXPECT_TRUE(word_io(t, *variant)) << program << ": word mode stays on";
            }
        }
    }
}

// BoardOptionWord stands behind BitsPerPixel on the 530 and 511 and in front of it on the 510; parameter
// 1570 names it wherever it is. The board parameters follow the description that API code 54 points at.
TEST(ZantLineaOptionWord, StandsWhereTheBoardKeepsItAndParameter1570NamesIt) {
    struct Case {
        const char* program;
        const gd::DriverVariant* variant;
        const char* kind;
        bool option_second;
    };
    const Case cases[] = {{"GDDZL530", &programs::kGddzl530, "zl530", true},
                          {"GDDZL511", &programs::kGddzl511, "zl511", true},
                          {"GDDZL510", &programs::kGddzl510, "zl510", false},
                          {"GDDZL51B", &programs::kGddzl510b, "zl510", false}};
    for (const Case& c : cases) {
        OnBoard t(c.program, c.kind);
        const pc::Regs r = t.s.call(54);
        const pc::FarPtr block = pc::FarPtr{r.dx, r.ax} + uint16_t(sizeof(gd::DriverDescription));
        pc::Memory& mem = t.s.machine().mem();
        const pc::FarPtr option = block + uint16_t(c.option_second ? 2 : 0), bits = block + uint16_t(c.option_second ? 0 : 2);
        EXPECT_EQ(mem.read16(option), 0xFFFF) << c.program << ": the option word at load";
        EXPECT_EQ(mem.read16(bits), 4) << c.program << ": BitsPerPixel";
        t.s.set(1570, 1);
        EXPECT_EQ(mem.read16(option), 1) << c.program;
        EXPECT_EQ(mem.read16(bits), 4) << c.program;
        EXPECT_EQ(t.s.get(1570), 1) << c.program;
        ASSERT_EQ(t.start(), 0) << c.program;
        EXPECT_TRUE(word_io(t, *c.variant)) << c.program << ": option 1 read from its place";
    }
}

// In word mode a segment of the line batch that starts at the end of the one before goes on as the next
// ALINE of one chain (one AMOVE, one DOT at its end); segments that do not join, and every segment sent as
// byte pairs, are drawn one by one. Either way the regenerated picture is the one drawn.
TEST(ZantLineaPolyline, JoinedSegmentsAreOneChainInWordModeWithTheSamePixels) {
    // Corners in tenths of the view, x then y: a zigzag down the view (the list keeps each line from its
    // upper end, so the path stays joined as the list holds it), and the same zigzag pulled apart.
    using Lines = std::vector<std::vector<int>>;
    const Lines joined = {{2, 1, 8, 3}, {8, 3, 2, 5}, {2, 5, 8, 7}, {8, 7, 2, 9}};
    const Lines disjoint = {{2, 1, 8, 3}, {7, 3, 2, 5}, {3, 5, 8, 7}, {8, 8, 2, 9}};
    struct Case {
        const char* what;
        bool eight_bit_bus;
        const Lines* lines;
        size_t amoves, alines, dots;
    };
    const Case cases[] = {
        {"joined, 16-bit bus", false, &joined, 1, 4, 1},
        {"disjoint, 16-bit bus", false, &disjoint, 4, 4, 4},
        {"joined, 8-bit bus", true, &joined, 4, 4, 4},
        {"disjoint, 8-bit bus", true, &disjoint, 4, 4, 4},
    };
    for (const Case& c : cases) {
        pc::AcrtcBoardOptions o;
        o.eight_bit_bus = c.eight_bit_bus;
        OnBoard t("GDDZL530", "zl530", o);
        ASSERT_EQ(t.start(), 0) << c.what;
        t.s.call(5);
        const int vx = int16_t(t.s.get(238)), vy = int16_t(t.s.get(239));
        const int w = int16_t(t.s.get(240)) - vx, h = int16_t(t.s.get(241)) - vy;
        for (const std::vector<int>& l : *c.lines)
            t.call(15, {uint16_t(vx + l[0] * w / 10), uint16_t(vy + l[1] * h / 10), uint16_t(vx + l[2] * w / 10),
                        uint16_t(vy + l[3] * h / 10), 0});
        const std::vector<uint16_t> drawn = *t.board->shown_indices();
        t.s.escape({28});
        ASSERT_NE(*t.board->shown_indices(), drawn) << c.what << ": erased";
        std::vector<std::string> commands;  // the names of the commands the chip carries out
        t.s.machine().get<pc::AcrtcBoards>()->set_trace([&commands](const std::string& line) {
            const size_t at = line.find(": ");
            if (line.rfind("  ", 0) == 0 && at != std::string::npos)
                commands.push_back(line.substr(at + 2, line.find(' ', at + 2) - at - 2));
        });
        EXPECT_EQ(t.s.escape({4}).ax, 0xFFFF) << c.what;
        t.s.machine().get<pc::AcrtcBoards>()->set_trace({});
        EXPECT_EQ(*t.board->shown_indices(), drawn) << c.what << ": the same pixels";
        const auto count = [&commands](const char* name) { return size_t(std::count(commands.begin(), commands.end(), name)); };
        EXPECT_EQ(count("ALINE"), c.alines) << c.what;
        EXPECT_EQ(count("AMOVE"), c.amoves) << c.what;
        EXPECT_EQ(count("DOT"), c.dots) << c.what;
    }
}

// The board shows the base screen where the chip's display registers put it, as the driver's register
// image programs them at API code 2 (or as a program writes them to the chip): a display start moves the
// picture on the monitor, a display width or the base screen's rasters cut it, the start address and the
// memory width choose the frame memory shown. The rest of the monitor's raster is blank.
TEST(DisplayRegisters, MoveAndCutThePictureOnTheMonitor) {
    // The pixel of the picture as first shown, or blank; kAnything where frame memory off the first picture
    // shows.
    using Source = std::optional<std::pair<int, int>>;
    static const Source kAnything = std::pair{-1, -1};
    struct Case {
        const char* what;
        const char* program;
        const char* kind;
        std::vector<std::pair<uint16_t, uint16_t>> image;  // parameters set before API code 2 again
        std::vector<std::pair<uint8_t, uint16_t>> chip;    // registers written to the chip afterwards
        std::function<Source(int x, int y)> shows;
    };
    const auto same = [](int x, int y) -> Source { return std::pair{x, y}; };
    const Case cases[] = {
        {"ARTIST-10 as loaded", "GDDART10", "artist10", {}, {}, same},
        {"HDW 47: 48 cycles of 16 pixels", "GDDART10", "artist10", {{1508, 47}}, {},
         [](int x, int y) -> Source { return x < 768 ? Source{{x, y}} : std::nullopt; }},
        {"HDS 7: one cycle later, 16 pixels right", "GDDART10", "artist10", {{1507, 7}}, {},
         [](int x, int y) -> Source { return x >= 16 ? Source{{x - 16, y}} : std::nullopt; }},
        {"VDS 0x17: one raster down", "GDDART10", "artist10", {{1510, 0x17}}, {},
         [](int x, int y) -> Source { return y >= 1 ? Source{{x, y - 1}} : std::nullopt; }},
        {"SSW1 0x1FF: 512 rasters", "GDDART10", "artist10", {{1513, 0x1FF}}, {},
         [](int x, int y) -> Source { return y < 512 ? Source{{x, y}} : std::nullopt; }},
        {"start address one row of 256 words on", "GDDART10", "artist10", {{1529, 0}, {1530, 0x00FF}}, {},
         [](int x, int y) -> Source { return y < 767 ? Source{{x, y + 1}} : kAnything; }},
        {"memory width 128 words: half a row each raster", "GDDART10", "artist10", {}, {{0xCA, 0x0080}},
         [](int x, int y) -> Source {
             const int at = y * 512 + x;
             return at < 1024 * 768 ? Source{{at % 1024, at / 1024}} : std::nullopt;
         }},
        {"ARTIST-12: SSW1 0x2FF: 768 rasters", "GDDART12", "artist12", {{1513, 0x2FF}}, {},
         [](int x, int y) -> Source { return y < 768 ? Source{{x, y}} : std::nullopt; }},
        {"ARTIST-12 times its lines itself: HDS and HDW have no say", "GDDART12", "artist12", {{1507, 9}, {1508, 0}}, {},
         same},
        {"ATLAS 003: HDW 50: 51 cycles of 8 pixels", "GDDATL03", "atlas003", {{1508, 50}}, {},
         [](int x, int y) -> Source { return x < 408 ? Source{{x, y}} : std::nullopt; }},
    };
    int picture = 0;
    for (const Case& c : cases) {
        OnBoard t(c.program, c.kind);
        ASSERT_EQ(t.start(), 0) << c.what;
        const std::vector<uint16_t> first = *t.board->shown_indices();
        const int width = t.board->row().width, height = t.board->row().height;
        if (!c.image.empty()) {
            for (const auto& [id, value] : c.image) t.s.set(id, value);
            ASSERT_EQ(t.start(), 0) << c.what;
        }
        for (const auto& [reg, value] : c.chip) t.board->chip().write_register(reg, value);
        const std::vector<uint16_t> shown = *t.board->shown_indices();
        size_t wrong = 0, blank = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Source from = c.shows(x, y);
                if (from == kAnything) continue;
                const uint16_t want = from ? first[size_t(from->second * width + from->first)] : pc::kAcrtcBlank;
                wrong += shown[size_t(y * width + x)] != want;
                blank += !from;
            }
        EXPECT_EQ(wrong, 0u) << c.what << " (" << blank << " pixels blank)";
        const pc::Image frame = t.board->frame();
        pc::write_png(std::string(GD_PICTURE_DIR) + "/display_registers_" + std::to_string(picture++) + ".png", frame);
        const int corner_x = width - 1, corner_y = height - 1;
        if (!c.shows(corner_x, corner_y)) {
            EXPECT_EQ(frame.pixel(corner_x, corner_y), 0u) << c.what << ": black";
        }
    }
}

TEST(ZantLineaPalette, IndexesAboveTheColourMaskChangeNothingAndComponentsKeepFourBits) {
    for (const char* program : {"GDDZL530", "GDDZL510"}) {
        OnBoard t(program, std::string(program) == "GDDZL530" ? "zl530" : "zl510");
        ASSERT_EQ(t.start(), 0);
        t.set_entry(3, 0xF0, 0x80, 0x0F);
        EXPECT_EQ(t.get_entry(3), (std::vector<uint8_t>{0xF0, 0x80, 0x00})) << program;
        const pc::PaletteDac::Entry e = t.board->dac().entry(3);
        const int scale = std::string(program) == "GDDZL530" ? 1 : 4;
        EXPECT_EQ((std::vector<int>{e.red, e.green, e.blue}), (std::vector<int>{15 * scale, 8 * scale, 0})) << program;
        const std::vector<uint8_t> zero = t.get_entry(0);
        for (uint16_t index : {uint16_t(16), uint16_t(0xFFFF)}) {
            t.set_entry(index, 0x50, 0x50, 0x50);
            EXPECT_EQ(t.get_entry(0), zero) << program << " " << index;
        }
        EXPECT_EQ(t.get_entry(16), zero) << program << ": index 16 reads entry 0";
    }
}

TEST(SpeaDepth, TheColourMaskChoosesTheDepthAndTheModeByteAtEachStart) {
    struct Case {
        const char* program;
        const char* kind;
        uint16_t mode_port;  // 0: none
        uint16_t mask;
        uint8_t mode;
        uint8_t depth_code;
        uint16_t memory_width;
    };
    const Case cases[] = {
        {"GDDGALSE", "galse", 0x298, 0xFF, 1, 3, 0x400}, {"GDDGALSE", "galse", 0x298, 0x0F, 0, 2, 0x200},
        {"GDDPNT3", "pnt3", 0x280, 0x0F, 0, 2, 0x100},   {"GDDPNT3", "pnt3", 0x280, 0xFF, 9, 3, 0x200},
        {"GDDGALS", "gals", 0x298, 0xFF, 1, 3, 0x400},   {"GDDPNT1P", "pnt1p", 0, 0xFF, 0, 2, 0x100},
    };
    for (const Case& c : cases) {
        OnBoard t(c.program, c.kind);
        t.s.set(215, c.mask);
        ASSERT_EQ(t.start(), 0) << c.program;
        if (c.mode_port) {
            EXPECT_EQ(t.latch_writes(c.mode_port), (std::vector<uint8_t>{c.mode})) << c.program << " " << c.mask;
        }
        EXPECT_EQ(t.board->chip().control().depth_code(), c.depth_code) << c.program << " " << c.mask;
        EXPECT_EQ(t.board->chip().control().memory_width(1), c.memory_width) << c.program << " " << c.mask;
        EXPECT_EQ(t.s.get(1527), c.memory_width) << c.program;
        // Take-over: the depth and mode byte are chosen again, the registers read from the chip, not written.
        t.board->clear_control_log();
        t.s.set(1571, 1);
        ASSERT_EQ(t.start(), 0) << c.program;
        if (c.mode_port) {
            EXPECT_EQ(t.latch_writes(c.mode_port), (std::vector<uint8_t>{c.mode})) << c.program;
        }
        EXPECT_EQ(t.s.get(1571), 0) << c.program;
        EXPECT_EQ(t.board->chip().control().depth_code(), c.depth_code) << c.program << ": the board's mode kept";
    }
}

}  // namespace
