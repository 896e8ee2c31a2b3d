// The HD63484 boards as rows of one table: each mechanism a board can have, tested over the rows that
// have it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "acrtc_host.h"
#include "pc/core/errors.h"

namespace {

using hwtest::AcrtcHost;
using hwtest::AcrtcHostPorts;
using pc::AcrtcBoard;
using pc::AcrtcBoardOptions;

const pc::AcrtcBoardRow& row(const char* kind) {
    const pc::AcrtcBoardRow* r = pc::find_acrtc_board_row(kind);
    if (!r) throw std::runtime_error(std::string("no board row ") + kind);
    return *r;
}

bool word_bus(const AcrtcBoard& b) { return b.row().bus != pc::AcrtcBus::BytePairs; }

struct PortCase {
    const char* kind;
    bool eight_bit_bus;
    std::set<uint16_t> ports;  // every port the board decodes at its usual base
};

TEST(AcrtcBoardTable, EachBoardDecodesThePortsItsLayerUses) {
    const PortCase cases[] = {
        {"artist10", false, {0x3E0, 0x3E1, 0x3E3, 0x3E4, 0x3E6, 0x3E9, 0x3EB, 0x3ED}},
        {"artist10-8bit", false, {0x3E0, 0x3E1, 0x3E3, 0x3E4, 0x3E6, 0x3E9, 0x3EB, 0x3ED}},
        {"artist12", false, {0x3E0, 0x3EE, 0x3E4, 0x3E6, 0x3E8, 0x3EA, 0x3EC}},
        {"artist12-b", false, {0x3E0, 0x3E1, 0x3E3, 0x3E4, 0x3E9, 0x3EB, 0x3ED}},
        {"artist12mc", false, {0x3E0, 0x3E1, 0x3E3, 0x3E4, 0x3E9, 0x3EB, 0x3ED}},
        {"zl530", false, {0x3E0, 0x3E2, 0x3E8, 0x3EA}},
        {"zl530", true, {0x3E0, 0x3E1, 0x3E2, 0x3E8, 0x3EA}},
        {"zl511", false, {0x3E0, 0x3E2, 0x3E8, 0x3EA}},
        {"zl510", false, {0x3E0, 0x3E2, 0x3E8, 0x3EA}},
        {"atlas003", false, {0x2A0, 0x2A1, 0x2A2, 0x2A3, 0x2A5, 0x2A6}},
        {"atlas007i", false, {0x2C0, 0x2C8, 0x2C9, 0x2CA, 0x2CB, 0x2CC, 0x2CD, 0x2CE}},
        {"galse", false, {0x280, 0x282, 0x288, 0x28A, 0x28C, 0x298}},
        {"pnt3", false, {0x280, 0x282, 0x288, 0x28A, 0x28C}},
        {"gal2e", false, {0x280, 0x282, 0x288, 0x28A, 0x28C, 0x298}},
        {"gals", false, {0x280, 0x282, 0x288, 0x28A, 0x28C, 0x298}},
        {"gal2", false, {0x280, 0x282, 0x288, 0x28A, 0x28C, 0x298}},
        {"pnt1p", false, {0x280, 0x282, 0x288, 0x28A, 0x28C}},
    };
    std::set<std::string> kinds;
    for (const PortCase& c : cases) {
        pc::Machine m;
        AcrtcBoardOptions o;
        o.eight_bit_bus = c.eight_bit_bus;
        AcrtcBoard& board = pc::attach_acrtc_board(m, row(c.kind), o);
        std::set<uint16_t> claimed;
        for (uint32_t p = 0; p <= 0xFFFF; ++p)
            if (m.ports().device_at(uint16_t(p)) == &board) claimed.insert(uint16_t(p));
        EXPECT_EQ(claimed, c.ports) << c.kind;
        kinds.insert(c.kind);
    }
    for (const pc::AcrtcBoardRow& r : pc::acrtc_board_rows()) EXPECT_TRUE(kinds.count(r.kind)) << r.kind << " untested";
}

TEST(AcrtcBoardTable, EveryBoardReachesItsChipThroughItsBusAndShowsItsScreen) {
    for (const pc::AcrtcBoardRow& r : pc::acrtc_board_rows()) {
        pc::Machine m;
        AcrtcBoard& board = pc::attach_acrtc_board(m, r);
        AcrtcHost h(m, AcrtcHostPorts::of(board, word_bus(board)));
        h.select_fifo();
        EXPECT_EQ(h.status(), 0x23) << r.kind;
        h.write_register(0x84, 0x1357);
        EXPECT_EQ(h.read_register(0x84), 0x1357) << r.kind;
        h.command({0x8000, 12, 34});
        h.command({0x0C12});
        EXPECT_EQ(h.read_word(), 12) << r.kind;
        EXPECT_TRUE(m.ports().unclaimed_log().empty()) << r.kind;
        pc::Image frame = board.frame();
        EXPECT_EQ(frame.width, r.width) << r.kind;
        EXPECT_EQ(frame.height, r.height) << r.kind;
        EXPECT_EQ(m.get<pc::Monitors>()->primary()->monitor_name(), r.name);
    }
}

// The display registers each board's driver loads (display starts and widths, depth, start, memory width,
// display on), and where the board's skew puts the first shown word: every board shows frame memory word 0
// in its top left corner.
TEST(AcrtcBoardTable, TheFirstShownWordIsWhereEachBoardsStartAddressAndSkewPutIt) {
    struct SkewCase {
        const char* kind;
        uint16_t hdr, vdr, ssw1;     // registers 0x84, 0x88 and 0x8A
        uint16_t sar_high, sar_low;  // registers 0xCC and 0xCE as its driver loads them
    };
    const SkewCase cases[] = {{"artist10", 0x063F, 0x1604, 0x02FF, 0x000F, 0xFFFF},
                              {"atlas007i", 0x0840, 0x2805, 0x0300, 0x0007, 0xFFF8},
                              {"galse", 0x0601, 0x1F03, 0x0400, 0, 0},
                              {"zl511", 0x0501, 0x2004, 0x0300, 0, 0},
                              {"atlas003", 0x0A64, 0x1306, 0x0258, 0, 0},
                              {"artist12", 0x0501, 0x1D03, 0x0400, 0, 0}};
    for (const SkewCase& c : cases) {
        pc::Machine m;
        AcrtcBoard& board = pc::attach_acrtc_board(m, row(c.kind));
        AcrtcHost h(m, AcrtcHostPorts::of(board, word_bus(board)));
        h.select_fifo();
        for (auto [r, v] : {std::pair<uint8_t, uint16_t>{0x84, c.hdr}, {0x88, c.vdr}, {0x8A, c.ssw1}, {0x02, 0x0200},
                            {0xCA, 0x0100}, {0xCC, c.sar_high}, {0xCE, c.sar_low}, {0x06, 0x4000}, {0x04, 0x4000}})
            h.write_register(r, v);
        h.command({0x080C, 0x4000});  // RWP := word 0
        h.command({0x080D, 0x0000});
        h.command({0x4800, 0x0009});  // WT: pixel 0 = 9
        EXPECT_EQ(board.shown_index(0, 0), 9) << c.kind;
        EXPECT_EQ(board.shown_index(1, 0), 0) << c.kind;
        EXPECT_NE(board.shown_index(board.row().width - 1, board.row().height - 1), pc::kAcrtcBlank)
            << c.kind << ": the registers cover the whole screen";
    }
}

TEST(AcrtcBoardTable, ABoardOfWordsAndBytePairsAnswersTheProbeByItsBusAndTakesBothProtocols) {
    struct BusCase {
        bool eight_bit_bus;
        bool equal_bytes;  // what the probe's 16-bit status read finds
    };
    for (const char* kind : {"zl530", "zl511", "zl510"}) {
        for (BusCase c : {BusCase{false, false}, BusCase{true, true}}) {
            pc::Machine m;
            AcrtcBoardOptions o;
            o.eight_bit_bus = c.eight_bit_bus;
            AcrtcBoard& board = pc::attach_acrtc_board(m, row(kind), o);
            uint16_t status = m.ports().in16(0x3E0);
            EXPECT_EQ(uint8_t(status), 0x23) << kind;
            EXPECT_EQ(uint8_t(status) == uint8_t(status >> 8), c.equal_bytes) << kind << " " << c.eight_bit_bus;
            // Byte pairs work in either slot; words only on the 16-bit bus.
            AcrtcHost bytes(m, AcrtcHostPorts::of(board, false));
            bytes.write_register(0x84, 0x2468);
            EXPECT_EQ(bytes.read_register(0x84), 0x2468) << kind;
            bytes.command({0x8000, 5, 6});
            bytes.command({0x0C13});
            EXPECT_EQ(bytes.read_word(), 6) << kind;
            if (!c.eight_bit_bus) {
                AcrtcHost words(m, AcrtcHostPorts::of(board, true));
                EXPECT_EQ(words.read_register(0x84), 0x2468) << kind;
                words.command({0x8000, 7, 8});
                words.command({0x0C12});
                EXPECT_EQ(words.read_word(), 7) << kind;
            }
        }
    }
    EXPECT_THROW(
        {
            pc::Machine m;
            AcrtcBoardOptions o;
            o.eight_bit_bus = true;
            pc::attach_acrtc_board(m, row("galse"), o);
        },
        pc::MachineError)
        << "a board with one bus has no choice";
}

TEST(AcrtcBoardTable, SeparatePortsAnswerTheAtlasProbeAtEitherBase) {
    for (uint16_t base : {0x2A0, 0x3C0}) {
        pc::Machine m;
        AcrtcBoardOptions o;
        o.port_base = base;
        pc::attach_acrtc_board(m, row("atlas003"), o);
        pc::PortBus& bus = m.ports();
        EXPECT_EQ(bus.in8(uint16_t(base + 5)) & 0x0F, 7);
        EXPECT_EQ(bus.in8(base), 0xFF) << "the address port has nothing to read";
        bus.out8(base, 2);                     // address: CCR
        bus.out8(uint16_t(base + 1), 0x80);    // its high byte: abort
        EXPECT_EQ(bus.in8(uint16_t(base + 2)) & 0xEF, 0x23);
        bus.out8(uint16_t(base + 6), 0x48);
        AcrtcHost h(m, {base, uint16_t(base + 2), uint16_t(base + 3), uint16_t(base + 1), false});
        h.select_fifo();
        h.command({0x8000, 3, 4});
        h.command({0x0C12});
        EXPECT_EQ(h.read_word(), 3);
    }
}

TEST(AcrtcBoardTable, TheEightBitRamdacKeepsWholeBytesAndItsControlRegistersBehindTheIndex) {
    struct DacCase {
        const char* kind;
        uint16_t index, data, control;
    };
    const DacCase cases[] = {{"artist10-8bit", 0x3E9, 0x3EB, 0x3ED}, {"artist12", 0x3E8, 0x3EA, 0x3EC},
                             {"artist12-b", 0x3E9, 0x3EB, 0x3ED}, {"artist12mc", 0x3E9, 0x3EB, 0x3ED},
                             {"galse", 0x288, 0x28A, 0x28C}, {"pnt1p", 0x288, 0x28A, 0x28C}};
    for (const DacCase& c : cases) {
        pc::Machine m;
        AcrtcBoard& board = pc::attach_acrtc_board(m, row(c.kind));
        pc::PortBus& bus = m.ports();
        for (auto [reg, value] : {std::pair<uint8_t, uint8_t>{4, 0x0F}, {5, 0}, {6, 0x40}, {7, 0}}) {
            bus.out8(c.index, reg);
            bus.out8(c.control, value);
        }
        EXPECT_EQ(board.dac().control_register(6), 0x40) << c.kind;
        EXPECT_EQ(board.dac().mask(), 0x0F) << c.kind << ": register 4 is the read mask";
        bus.out8(c.index, 0x21);
        bus.out8(c.control, 0x55);  // no control register at index 0x21: lost
        EXPECT_EQ(board.dac().mask(), 0x0F) << c.kind;
        bus.out8(c.index, 0x14);
        for (uint8_t v : {255, 128, 3}) bus.out8(c.data, v);
        bus.out8(c.index, 0x14);
        std::vector<uint8_t> back;
        for (int i = 0; i < 3; ++i) back.push_back(bus.in8(c.data));
        EXPECT_EQ(back, (std::vector<uint8_t>{255, 128, 3})) << c.kind;
        EXPECT_EQ(board.dac().rgb(0x14), board.dac().rgb(0x04)) << c.kind << ": shown through the mask";
        bus.out8(c.index, 0x04);
        for (uint8_t v : {255, 128, 3}) bus.out8(c.data, v);
        EXPECT_EQ(board.dac().rgb(0x14), 0xFF8003u) << c.kind;
    }
}

TEST(AcrtcBoardTable, ThePaletteLatchStoresAComponentOnEachRisingStrobe) {
    for (const char* kind : {"zl530", "zl511"}) {
        pc::Machine m;
        AcrtcBoard& board = pc::attach_acrtc_board(m, row(kind));
        pc::PortBus& bus = m.ports();
        const uint8_t latch_image = 0;
        // The driver's load: for each entry red, green, blue: data := value << 4 | entry, strobe, release.
        for (uint8_t i = 0; i < 16; ++i) {
            const uint8_t rgb[3] = {uint8_t(i), uint8_t(15 - i), uint8_t(i / 2)};
            for (int k = 0; k < 3; ++k) {
                bus.out8(0x3EA, uint8_t((rgb[k] << 4) | i));
                bus.out8(0x3E8, uint8_t(latch_image | (1 << k)));
                bus.out8(0x3E8, latch_image);
            }
        }
        EXPECT_EQ(board.dac().entry(9), (pc::PaletteDac::Entry{9, 6, 4})) << kind;
        EXPECT_EQ(board.dac().rgb(9), 0x996644u) << kind << ": four bits widened";
        bus.out8(0x3EA, 0xF3);  // data without a strobe changes nothing
        EXPECT_EQ(board.dac().entry(3).red, 3) << kind;
        EXPECT_EQ(board.dac().rgb(0x13), board.dac().rgb(3)) << kind << ": sixteen entries";
    }
}

TEST(AcrtcBoardTable, TheAtlasDacTakesTheChipsPortsOnlyWhileTheControlLatchHoldsTwo) {
    pc::Machine m;
    AcrtcBoard& board = pc::attach_acrtc_board(m, row("atlas007i"));
    pc::PortBus& bus = m.ports();
    AcrtcHost h(m, AcrtcHostPorts::of(board, true));
    h.select_fifo();
    // Set-up: control 3, b := 0, b + 3 := 4, select, b + 3 := 0 three times, select, control 0.
    bus.out8(0x2C0, 3);
    bus.out8(0x2C8, 0);
    bus.out8(0x2CB, 4);
    bus.out8(0x2C0, 2);
    for (int i = 0; i < 3; ++i) bus.out8(0x2CB, 0);
    bus.out8(0x2C0, 0);
    EXPECT_EQ(h.status(), 0x23) << "the chip is reached again";
    // API code 32 for entry 5: select, index, components >> 4, control 0.
    bus.out8(0x2C0, 2);
    bus.out8(0x2C8, 5);
    for (uint8_t v : {0xF0, 0x80, 0x0F}) bus.out8(0x2C9, uint8_t(v >> 4));
    bus.out8(0x2C0, 0);
    EXPECT_EQ(board.dac().entry(5), (pc::PaletteDac::Entry{15, 8, 0}));
    h.write_register(0x84, 0x4321);
    EXPECT_EQ(h.read_register(0x84), 0x4321);
    // API code 33: select, index to b and b + 4, three reads of b + 5.
    bus.out8(0x2C0, 2);
    bus.out8(0x2C8, 5);
    bus.out8(0x2CC, 5);
    std::vector<int> back;
    for (int i = 0; i < 3; ++i) back.push_back(bus.in8(0x2CD) << 4);
    bus.out8(0x2C0, 0);
    EXPECT_EQ(back, (std::vector<int>{0xF0, 0x80, 0x00}));
    EXPECT_EQ(board.dac().rgb(5), 0xFF8800u);
    const std::vector<pc::ControlPortAccess>& log = board.control_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), (pc::ControlPortAccess{0x2C0, 3, true, log.front().time_ns}));
}

TEST(AcrtcBoardTable, ReadableLatchesGiveTheBoardsIdAndWriteOnlyOnesAreLogged) {
    struct LatchCase {
        const char* kind;
        uint16_t port;
        uint8_t reads;
    };
    const LatchCase cases[] = {{"artist10", 0x3E4, 0x00}, {"artist12", 0x3E4, 0x08}, {"artist12-b", 0x3E4, 0x00},
                               {"artist12mc", 0x3E4, 0x00}, {"atlas003", 0x2A5, 0x07}};
    for (const LatchCase& c : cases) {
        for (std::optional<uint8_t> id : {std::optional<uint8_t>(), std::optional<uint8_t>(0x5A)}) {
            pc::Machine m;
            AcrtcBoardOptions o;
            o.latch_reads = id;
            AcrtcBoard& board = pc::attach_acrtc_board(m, row(c.kind), o);
            EXPECT_EQ(m.ports().in8(c.port), id.value_or(c.reads)) << c.kind;
            m.ports().out8(c.port, 0x10);
            EXPECT_EQ(m.ports().in8(c.port), id.value_or(c.reads)) << c.kind << ": a write leaves the id";
            EXPECT_EQ(board.control_access_count(), 3u) << c.kind;
        }
    }
    // The PAINTER-3's mode latch sits at the chip's address port: it latches the 8-bit writes there, which
    // the chip sees too; 16-bit ones reach only the chip.
    pc::Machine m;
    AcrtcBoard& board = pc::attach_acrtc_board(m, row("pnt3"));
    m.ports().out8(0x280, 9);
    m.ports().out16(0x280, 0x0084);
    m.ports().out16(0x282, 0x1111);
    ASSERT_EQ(board.control_log().size(), 1u);
    EXPECT_EQ(board.control_log()[0].value, 9);
    EXPECT_EQ(board.chip().control().read(0x84), 0x1111);
}

TEST(AcrtcBoardTable, ABoardWithoutPaletteShowsFixedColours) {
    pc::Machine m;
    AcrtcBoard& board = pc::attach_acrtc_board(m, row("atlas003"));
    EXPECT_EQ(board.dac().rgb(0), 0x000000u);
    EXPECT_EQ(board.dac().rgb(15), 0xFFFFFFu);
    EXPECT_EQ(board.dac().rgb(4), 0xAA0000u);
}

TEST(AcrtcBoardTable, ManyBoardsCostNoFrameMemoryUntilTheyDraw) {
    pc::Machine m;
    std::vector<AcrtcBoard*> boards;
    for (uint32_t base = 0; base + 13 <= 0xFFFF && boards.size() < 3800; base += 16) {
        AcrtcBoardOptions o;
        o.port_base = uint16_t(base);
        boards.push_back(&hwtest::attach_artist10(m, o));
    }
    ASSERT_EQ(boards.size(), 3800u);
    size_t words = 0;
    for (AcrtcBoard* b : boards) words += b->chip().memory().allocated_words();
    EXPECT_EQ(words, 0u);
    AcrtcHost h(m, boards[7]->port_base());
    h.select_fifo();
    h.command({0x0400, 0x4000, 0x0000});
    h.command({0x0801, 0xFFFF});
    h.command({0x8000, 100, 0});
    h.command({0x8800, 200, 0});
    EXPECT_EQ(boards[7]->chip().memory().allocated_words(), pc::VideoMemory::kPageWords);
    EXPECT_EQ(boards[8]->chip().memory().allocated_words(), 0u);
}

}  // namespace
