#pragma once
#include <cstdint>
#include <string>

#include "driver/acrtc/acrtc_data.h"
#include "pc/hw/artist10_board.h"
#include "tests/driver/acrtc/port_trace.h"
#include "tests/driver/driver_fixture.h"

namespace gdtest {

// gddart10 installed and active, a simulated ARTIST-10 at 0x3E0 with the chip's ports traced, and the
// driver entered for calls of its HD63484 layer.
struct Artist10UnderTest {
    explicit Artist10UnderTest(const pc::Artist10Options& options = {})
        : board(pc::attach_artist10(d.m, options)), trace(d.m, board, 0x3E0, 0x3E1), g(d.enter()) {
        d.activate();
    }

    DriverUnderTest d;
    pc::Artist10Board& board;
    PortTrace trace;
    gd::Gd g;

    gd::AcrtcData& acrtc() { return gd::acrtc_data(g); }
    // The chip's drawing-parameter register as the chip holds it.
    uint16_t parameter(uint8_t reg) const { return board.chip().drawing().read_parameter(reg); }
    uint16_t control(uint8_t reg) const { return board.chip().control().read(reg); }
    // The chip's accesses since the last look, as acrtc_trace_text gives them; the trace starts afresh.
    std::string take_trace() {
        std::string t = acrtc_trace_text(trace.log(), 0x3E0, 0x3E1);
        trace.clear();
        return t;
    }
};

// Chip options of a board whose graphics processor takes `ns` of virtual time for every command.
inline pc::Artist10Options slow_chip(uint64_t ns) {
    pc::Artist10Options o;
    o.chip.command_ns = ns;
    return o;
}

}  // namespace gdtest
