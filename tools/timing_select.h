#pragma once
#include <cstdint>

#include "boards/reg8514/patch_area.h"
#include "tools/monitor_timing.h"
#include "tools/tool.h"
#include "tools/tool_stdio.h"

namespace tools {

// Board classes 1-7 (0 = no board): 1, 3, 5 are the MR family (1 MB of display memory), 2, 4, 6, 7 the HR
// family (2 MB).
constexpr int kNoBoard = 0;
constexpr int kBoardClasses = 7;
constexpr int kClearSelection = 0x7FFF;  // a class outside 1-7: only clears the generic-taken flag
bool is_mr_family(int board_class);

// The board class from the board's ports: 1, 2, 5, 6, or 0.
int detect_board(Tool& t);
// 1 under DOS of OS/2 (major version 10 or more).
int is_os2(Tool& t);

// Board mode: the next usable record of the monitor file for the class; 1, or 0 at the end of the list.
int next_monitor_timing(Tool& t, io::Stream s, MonitorTiming& out, int board_class);

// Resolution mode: the first record of the resolution option's size (position 8-20) for the detected
// board; 1 with ChosenResolution set, else 0. The board class the record was chosen for goes to
// `board_class` (0 when no board answered).
int find_resolution_timing(Tool& t, io::Stream s, MonitorTiming& out, int position, int hr3, int& board_class);

struct Resolution {
    uint16_t width, height, bits_per_pixel;
};
// The ResolutionTable entry of a resolution option's position (8-20) for a family.
Resolution resolution_of(int position, bool mr_family);

// The 40-byte patch record of a chosen record; `board_class` picks the byte of input_clk (the high byte
// for the MR family, the low byte for the HR family).
void to_patch_timing(int board_class, const MonitorTiming& in, reg8514::PatchTiming& out);

}  // namespace tools
