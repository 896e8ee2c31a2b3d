#pragma once
#include "tools/monitor_timing.h"
#include "tools/tool.h"
#include "tools/tool_stdio.h"

namespace tools {

// Reads the next record of a monitor file into `out`, skipping comments: 1 for a record, 0 at the end of
// the list. Byte 0 of the record is left as it was. A text record keeps at most 38 characters of its name;
// one with fewer than 18 numbers is not delivered (the reader goes on with the next entry).
int read_monitor_timing(Tool& t, io::Stream s, MonitorTiming& out);

}  // namespace tools
