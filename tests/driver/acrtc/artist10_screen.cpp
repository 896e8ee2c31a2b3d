#include "tests/driver/acrtc/artist10_screen.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "driver/acrtc/acrtc_drawing.h"

namespace gdtest {

Artist10Screen::Artist10Screen(int bits_per_pixel, const pc::AcrtcBoardOptions& options)
    : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), options)),
      trace(d.m, board, 0x3E0, 0x3ED),
      g(d.enter()) {
    d.activate();
    if (bits_per_pixel == 8) d.set(215, 0xFF);
    trace.clear();
    started = d.call(2);
    d.set(105, 0);  // the drawing lock, as API code 3 takes it off
}

std::string Artist10Screen::take_trace() {
    std::string t = acrtc_trace_text(trace.log(), 0x3E0, 0x3E1);
    trace.clear();
    return t;
}

void Artist10Screen::window(int16_t ox, int16_t oy, int16_t w, int16_t h) {
    gd::WindowState& win = g.d.win;
    win.origin_x = ox;
    win.origin_y = oy;
    win.clip_x1 = win.clip_y1 = 0;
    win.clip_x2 = w;
    win.clip_y2 = h;
}

void Artist10Screen::points(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    gd::WorkPoints& p = g.d.work;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.x3 = x3;
    p.y3 = y3;
}

void Artist10Screen::fill_screen(uint16_t colour) {
    const uint16_t kept = d.get(1144);
    d.set(1144, colour);
    ops().draw_clear_screen(g);
    d.set(1144, kept);
}

void Artist10Screen::paint(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
    colours(4, colour, 0);
    points(x1, y1, x2, y2);
    ops().draw_rectangle(g, true);
}

std::vector<uint16_t> Artist10Screen::grab(int x1, int y1, int x2, int y2) const {
    std::vector<uint16_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(at(x, y));
    return out;
}

void Artist10Screen::record_commands() {
    d.m.get<pc::AcrtcBoards>()->set_trace([this](const std::string& line) {
        const std::string head = std::string("  ") + board.row().name + ": ";
        if (line.compare(0, head.size(), head) == 0) commands.push_back(line.substr(head.size()));
    });
}

std::vector<std::string> Artist10Screen::take_commands() {
    std::vector<std::string> out;
    out.swap(commands);
    return out;
}

namespace {
constexpr size_t kShown = 12;  // pixels a difference names before it counts the rest
}  // namespace

std::string Artist10Screen::differing(int x1, int y1, int x2, int y2, uint16_t colour) const {
    const std::optional<std::vector<uint16_t>> shown = board.shown_indices();
    if (!shown) return "the display is off";
    const int width = board.row().width;
    std::string out;
    size_t count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (uint16_t v = (*shown)[size_t(y) * size_t(width) + size_t(x)]; v != colour && ++count <= kShown) {
                char item[32];
                std::snprintf(item, sizeof item, "%s(%d,%d)=%u", out.empty() ? "" : " ", x, y, unsigned(v));
                out += item;
            }
    if (count > kShown) out += " and " + std::to_string(count - kShown) + " more";
    return out;
}

std::string region_picture(const Artist10Screen& s, int x1, int y1, int x2, int y2, uint16_t blank) {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const uint16_t v = s.at(x, y);
            out += v == blank ? '.' : "0123456789ABCDEF"[v & 15];
        }
        out += '\n';
    }
    return out;
}

}  // namespace gdtest
