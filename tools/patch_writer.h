#pragma once
#include <string_view>

#include "tools/tool.h"
#include "tools/tool_stdio.h"

namespace tools {

// Results of the patch writer besides the number of records written.
constexpr int kPatchOpenOrIo = -2;   // a file did not open, or a read or write failed
constexpr int kPatchNoArea = -3;     // no marker, or an area that does not fit the file
constexpr int kPatchBadValue = -4;   // a value outside 1-20
constexpr int kPatchSeekFailed = -5;

// Writes timing records from the monitor file into the patch area of the target file: board mode for a
// value 1-7 (the board class), resolution mode for 8-20 (the resolution option's position). The number
// of records written, or a negative code. The file keeps its length and every byte outside the area.
int patch_driver(Tool& t, std::string_view monitor_path, std::string_view target_path, int value, int hr3);
// The work on an open target stream; on a negative result both streams are closed, on success the
// monitor stream is closed and the target left open.
int write_patch_area(Tool& t, std::string_view monitor_path, io::Stream target, int value, int hr3);

// Reads the stream from its position on until the 8 marker bytes have been read in a row; the offset
// behind them, or -1 when the file ends first.
int32_t find_marker(Tool& t, io::Stream s);

}  // namespace tools
