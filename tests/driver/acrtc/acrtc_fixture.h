#pragma once
#include <cstdint>
#include <string>

#include "driver/acrtc/acrtc_data.h"
#include "pc/hw/acrtc_board.h"
#include "tests/driver/acrtc/port_trace.h"
#include "tests/driver/driver_fixture.h"

namespace gdtest {

// gddart10 installed and active, a simulated ARTIST-10 at 0x3E0 (its chip keeping time unless told
// otherwise) with the chip's ports traced, and the driver entered for calls of its HD63484 layer. The
// words the shared stages hand that layer (WorkPoints, the text cell) have no entry: tests write them.
struct Artist10UnderTest {
    explicit Artist10UnderTest(const pc::AcrtcBoardOptions& options = {})
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), options)),
          trace(d.m, board, 0x3E0, 0x3E1),
          g(d.enter()) {
        d.activate();
    }

    DriverUnderTest d;
    pc::AcrtcBoard& board;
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

// A board whose chip is done with every command the moment its last word is in.
inline pc::AcrtcBoardOptions timeless_chip() {
    pc::AcrtcBoardOptions o;
    o.chip_keeps_time = false;
    return o;
}

}  // namespace gdtest
