// The trace of port writes to the boards: each write with what it means to the board, each command with
// its name and parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acrtc_host.h"
#include "pc/hw/acrtc_register_names.h"

namespace {

using hwtest::AcrtcHost;

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

struct TraceCase {
    const char* kind;
    bool words;
    std::vector<std::string> expected;  // in this order, among the lines
};

TEST(AcrtcBoardTrace, NamesTheRegistersAndCommandsTheWritesCarry) {
    const TraceCase cases[] = {
        {"artist10", false,
         {"out 03E0 <- 02    ARTIST-10: address CCR", "out 03E1 <- 03    ARTIST-10: CCR high byte",
          "out 03E0 <- 03    ARTIST-10: address CCR low byte", "out 03E1 <- 00    ARTIST-10: CCR low byte",
          "out 03E1 <- 88    ARTIST-10: FIFO high byte", "out 03E1 <- 00    ARTIST-10: FIFO word 8800",
          "  ARTIST-10: ALINE 8800 op=00 x=100 y=-20", "  ARTIST-10: WPR 0801 CL1 value=FFFF",
          "out 03E3 <- 07    ARTIST-10: latch at base+3", "out 03E9 <- 05    ARTIST-10: DAC index"}},
        {"galse", true,
         {"out 0280 <- 0002  GALLERY-S/E: address CCR", "out 0282 <- 0300  GALLERY-S/E: CCR := 0300",
          "out 0282 <- 8800  GALLERY-S/E: FIFO word 8800", "  GALLERY-S/E: ALINE 8800 op=00 x=100 y=-20",
          "out 0298 <- 07    GALLERY-S/E: latch at base+24", "out 0288 <- 05    GALLERY-S/E: DAC index"}},
    };
    for (const TraceCase& c : cases) {
        pc::Machine m;
        pc::AcrtcBoard& board = pc::attach_acrtc_board(m, *pc::find_acrtc_board_row(c.kind));
        std::vector<std::string> lines;
        m.get<pc::AcrtcBoards>()->set_trace([&lines](const std::string& l) { lines.push_back(l); });
        AcrtcHost h(m, hwtest::AcrtcHostPorts::of(board, c.words));
        h.write_register(0x02, 0x0300);
        h.command({0x8800, 100, uint16_t(-20)});
        h.command({0x0801, 0xFFFF});
        const pc::AcrtcBoardRow& r = board.row();
        m.ports().out8(uint16_t(board.port_base() + r.latches.front().offset), 7);
        m.ports().out8(uint16_t(board.port_base() + r.dac.ports.front().offset), 5);
        size_t at = 0;
        for (const std::string& want : c.expected) {
            while (at < lines.size() && lines[at] != want) ++at;
            EXPECT_LT(at, lines.size()) << c.kind << ": no '" << want << "' in order in\n" << joined(lines);
        }
        // Off: nothing more.
        m.get<pc::AcrtcBoards>()->set_trace({});
        size_t before = lines.size();
        h.command({0xCC00});
        EXPECT_EQ(lines.size(), before);
    }
}

TEST(AcrtcRegisterNames, NameEveryRegisterTheChipHas) {
    struct NameCase {
        uint8_t address;
        const char* name;
    };
    const NameCase cases[] = {{0x00, "FIFO"}, {0x02, "CCR"}, {0x04, "OMR"}, {0x06, "DCR"}, {0x82, "HSR"},
                              {0x84, "HDR"}, {0x86, "VSR"}, {0x88, "VDR"}, {0x90, "BCR"}, {0xC2, "MWR0"},
                              {0xCA, "MWR1"}, {0xCC, "SAR1H"}, {0xCE, "SAR1L"}, {0xD8, "RAR3"}, {0xE8, "CDR"},
                              {0xEA, "ZFR"}, {0xA0, "RA0"}};
    for (const NameCase& c : cases) EXPECT_EQ(pc::acrtc_register_name(c.address), c.name) << std::hex << int(c.address);
    EXPECT_EQ(pc::acrtc_parameter_register_name(0x0C), "RWP high");
    EXPECT_EQ(pc::acrtc_parameter_register_name(0x1F), "PR1F");
}

}  // namespace
