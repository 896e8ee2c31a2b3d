#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "driver/core/variant.h"
#include "pc/core/machine.h"

namespace gdtest {

// A line or rectangle the board was asked to draw, with the write mode and colour set for it last.
struct DrawnShape {
    enum Kind { line, outline, filled } kind;
    int16_t x1, y1, x2, y2;
    uint16_t mode, colour;
    bool operator==(const DrawnShape&) const = default;
};

// A character cell the board was asked to draw: its character, its top-left corner and the write mode,
// colour and background set for it last.
struct DrawnCell {
    char c;
    int16_t x, y;
    uint16_t mode, colour, background;
    bool operator==(const DrawnCell&) const = default;
};

// One polyline call: the line batch's write mode, colour and style, and its segments' words as the back-end
// got them (x1, y1, x2, y2 each, y as the batch stores it).
struct DrawnPolyline {
    uint16_t mode, colour, style;
    std::vector<int16_t> words;
    size_t segments() const { return words.size() / 4; }
};

// What the shared code asked of the board, in order, one line per operation ("acrtc_set_colours(4,7,0)"),
// and the results the test wants the board to give. The machine keeps it, so no state lives outside the
// simulated PC.
struct BackEndCalls {
    std::vector<std::string> calls;
    uint16_t open_result = 0;  // board_open_hook's AX
    uint16_t init_result = 0;  // board_init's AX
    bool font_loads = true;
    uint16_t pixel = 0;        // what read_pixel answers
    std::vector<DrawnShape> shapes;  // the lines and rectangles, with their points
    // Every drawing operation's geometry as WorkPoints held it, as text: "line 3 10,20 30,20" (style,
    // points), "box filled 1,2 3,4", "circle 7 50,60 r9" (the style of parameter 226),
    // "triangle 1,2 3,4 5,6", "dot 1,2", "read 1,2".
    std::vector<std::string> geometry;
    uint16_t mode = 0, colour = 0, background = 0;  // the last acrtc_set_colours
    std::vector<DrawnCell> cells;    // the character cells, in order
    std::vector<DrawnPolyline> polylines;
};
// The calls that drawing the store gauge's scale makes without an XMS block: on its two scale rows each a
// segment to the store's end in colour 5 and one to the last XMS slot in colour 2, each first erased solid
// and then drawn dotted; then the 16 tick dots in colour 7.
std::vector<std::string> gauge_scale_calls();

// The record of the machine, made at the first look.
BackEndCalls& backend_calls(pc::Machine& m);

// A back-end for the shared code's own tests: every operation only records its call and answers as
// BackEndCalls says. It has no block of its own and no parameters.
extern const gd::BackEndOps kRecordingOps;
extern const gd::BackEnd kRecordingBackEnd;
// A hook routine of the recording back-end that notes "board_sync_hook" among the calls; a test puts it in
// the board_sync hook word (no back-end but TIGA's sets that word, so no call can).
extern const uint16_t kBoardSyncNote;
// A replay handler of the recording back-end that notes "replay(kind)" for each record handed to it.
extern const uint16_t kReplayNote;
// gddart10's row on the recording back-end, with no board layer.
extern const gd::DriverVariant kRecordingDriver;

}  // namespace gdtest
