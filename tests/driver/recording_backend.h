#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "driver/variant.h"
#include "pc/core/machine.h"

namespace gdtest {

// What the shared code asked of the board, in order, one line per operation ("acrtc_set_colours(4,7,0)"),
// and the results the test wants the board to give. The machine keeps it, so no state lives outside the
// simulated PC.
struct BackEndCalls {
    std::vector<std::string> calls;
    // The geometry each drawing operation found in WorkPoints: "line 3 10,20 30,20" (style, points),
    // "box filled 1,2 3,4", "circle 7 50,60 r9" (the style of parameter 226), "triangle 1,2 3,4 5,6",
    // "dot 1,2", "read 1,2".
    std::vector<std::string> shapes;
    uint16_t open_result = 0;  // board_open_hook's AX
    uint16_t init_result = 0;  // board_init's AX
    bool font_loads = true;
    uint16_t pixel = 0;        // what read_pixel answers
};
// The record of the machine, made at the first look.
BackEndCalls& backend_calls(pc::Machine& m);

// A back-end for the shared code's own tests: every operation only records its call and answers as
// BackEndCalls says. It has no block of its own and no parameters.
extern const gd::BackEndOps kRecordingOps;
extern const gd::BackEnd kRecordingBackEnd;
// gddart10's row on the recording back-end, with no board layer.
extern const gd::DriverVariant kRecordingDriver;

}  // namespace gdtest
