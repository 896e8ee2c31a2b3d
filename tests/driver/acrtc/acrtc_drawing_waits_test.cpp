// Every drawing operation right behind a big fill, on a chip that keeps time and on one that is done at
// once: with time kept the operation's waits poll while the chip is busy, no word is written to a full FIFO
// and no answer read before it is there (the model fails loudly otherwise), and the pixels are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "driver/core/driver_data.h"
#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;

struct Operation {
    const char* name;
    std::function<uint16_t(Artist10Screen&)> run;  // a value it reads, else 0
};
const Operation kOperations[] = {
    {"draw_dot",
     [](Artist10Screen& s) {
         s.points(250, 20);
         s.ops().draw_dot(s.g);
         return uint16_t(0);
     }},
    {"read_pixel",
     [](Artist10Screen& s) {
         s.points(50, 50);
         return s.ops().read_pixel(s.g);
     }},
    {"draw_styled_line",
     [](Artist10Screen& s) {
         s.points(10, 300, 400, 340);
         s.ops().draw_styled_line(s.g, 3);
         return uint16_t(0);
     }},
    {"acrtc_polyline",
     [](Artist10Screen& s) {
         const uint16_t at = GD_FIELD(buffers.row_buffer);
         const int16_t words[] = {10, -350, 300, -360, 300, -360, 20, -400};
         for (uint16_t i = 0; i < 8; ++i) s.g.set_data_word(uint16_t(at + 2 * i), uint16_t(words[i]));
         s.g.d.line_batch = {4, 3, 0};
         s.ops().acrtc_polyline(s.g, 2, at);
         return uint16_t(0);
     }},
    {"draw_rectangle outline",
     [](Artist10Screen& s) {
         s.points(300, 20, 400, 90);
         s.ops().draw_rectangle(s.g, false);
         return uint16_t(0);
     }},
    {"draw_circle",
     [](Artist10Screen& s) {
         s.points(500, 400);
         s.g.d.work.radius = 60;
         s.d.set(226, 0);
         s.ops().draw_circle(s.g);
         return uint16_t(0);
     }},
    {"fill_circle",
     [](Artist10Screen& s) {
         s.points(500, 400);
         s.g.d.work.radius = 40;
         s.d.set(226, 7);
         s.ops().draw_circle(s.g);
         return uint16_t(0);
     }},
    {"fill_triangle",
     [](Artist10Screen& s) {
         s.points(600, 100, 550, 200, 700, 260);
         s.ops().fill_triangle(s.g);
         return uint16_t(0);
     }},
    {"draw_clear_window",
     [](Artist10Screen& s) {
         s.window(3, 500, 200, 100);
         s.ops().draw_clear_window(s.g);
         return uint16_t(0);
     }},
};

struct Outcome {
    std::vector<uint16_t> pixels;  // frame memory
    uint16_t value;
    size_t status_reads;
    bool polled;
};

Outcome run_behind_a_fill(const Operation& op, bool keeps_time) {
    pc::AcrtcBoardOptions o;
    o.chip_keeps_time = keeps_time;
    Artist10Screen s(4, o);
    s.window(0, 0, 1023, 767);
    s.colours(4, 5, 0);  // the operation's colour too, so that nothing but the operation follows the fill
    s.points(0, 0, 199, 199);
    s.ops().draw_rectangle(s.g, true);  // 40,000 pixels: 20 ms of the chip's time
    s.take_trace();
    Outcome r{};
    r.value = op.run(s);
    const std::string trace = s.take_trace();
    r.status_reads = size_t(std::count(trace.begin(), trace.end(), 's'));
    r.polled = gdtest::collapse_polls(trace).find("s*") != std::string::npos;
    // The screen's rows lie in the first quarter of frame memory at 4 bits per pixel.
    const pc::VideoMemory& memory = s.board.chip().memory();
    r.pixels.resize(memory.size() / 4);
    for (uint32_t a = 0; a < r.pixels.size(); ++a) r.pixels[a] = memory.read(a);
    return r;
}

TEST(AcrtcDrawingWaits, EachOperationWaitsForABusyChipAndDrawsTheSame) {
    for (const Operation& op : kOperations) {
        const Outcome at_once = run_behind_a_fill(op, false);
        const Outcome timed = run_behind_a_fill(op, true);
        EXPECT_EQ(timed.pixels, at_once.pixels) << op.name;
        EXPECT_EQ(timed.value, at_once.value) << op.name;
        EXPECT_TRUE(timed.polled) << op.name << ": a wait polled while the chip drew";
        EXPECT_GT(timed.status_reads, at_once.status_reads + 1000) << op.name;
    }
}

}  // namespace
