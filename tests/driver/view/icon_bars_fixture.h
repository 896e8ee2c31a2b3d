#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/quarn_callback.h"
#include "pc/hw/acrtc_board.h"
#include "pc/picture/image.h"
#include "tests/driver/view_fixture.h"

namespace gdtest {

// One of Quarn's icon descriptions (34 bytes): the two 13-byte texts are padded with NULs; a text of all
// 13 characters has none.
struct IconSpec {
    uint16_t enabled = 1, kind = 1, command = 0, second = 0;
    std::string picture, text;

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> b;
        for (uint16_t w : {enabled, kind, command, second}) {
            b.push_back(uint8_t(w));
            b.push_back(uint8_t(w >> 8));
        }
        for (const std::string* s : {&picture, &text})
            for (size_t i = 0; i < 13; ++i) b.push_back(i < s->size() ? uint8_t((*s)[i]) : 0);
        return b;
    }
};

// gddart10 on a simulated ARTIST-10 with its icon bars on, as Quarn starts it: API code 0, the bars'
// parameters, graphics start, the drawing lock off, and Quarn's callback registered again so that its
// scale factors follow the layout. By default both bars have two lines of 16 x 16 icons.
struct IconBarsUnderTest {
    using Params = std::vector<std::pair<uint16_t, uint16_t>>;
    static Params two_lines() { return {{1074, 1}, {1073, 2}, {1072, 2}, {1079, 16}, {1080, 16}}; }

    explicit IconBarsUnderTest(const Params& params = two_lines(), bool callback = true)
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {})) {
        d.quarn.set_callback_enabled(callback);
        d.activate();
        for (const auto& [id, value] : params) d.set(id, value);
        d.call(2);
        d.call(3);
        if (callback) d.quarn.register_callback();
    }

    DriverUnderTest d;
    pc::AcrtcBoard& board;
    host::QuarnCallback& cb() { return d.quarn.callback(); }
    const gd::PanelRecord& panel(int id) { return d.data().panels[id - 1]; }

    // Escape 56 with the description in Quarn's memory.
    pc::Regs define(const IconSpec& icon, int column, int row) {
        d.quarn.reset_buffers();
        const pc::FarPtr desc = d.quarn.place_bytes(icon.bytes());
        return d.escape({56, desc.off, desc.seg, uint16_t(column), uint16_t(row)});
    }
    // Escapes 57 to 61 at a position.
    pc::Regs at(uint16_t sub, int column, int row) {
        d.quarn.reset_buffers();
        return d.escape({sub, uint16_t(column), uint16_t(row)});
    }
    pc::Regs set_directory(const std::string& dir) {
        d.quarn.reset_buffers();
        const pc::FarPtr text = d.quarn.place_string(dir);
        return d.escape({62, text.off, text.seg});
    }
    // Escape 64 into 16 bytes of 0xEE: the bytes it leaves.
    std::string get_text() {
        d.quarn.reset_buffers();
        const pc::FarPtr to = d.quarn.place_bytes(std::vector<uint8_t>(16, 0xEE));
        d.escape({64, to.off, to.seg});
        std::string out;
        for (uint16_t i = 0; i < 16; ++i) out += char(d.m.mem().read8(pc::FarPtr{to.seg, uint16_t(to.off + i)}));
        return out;
    }
    pc::Regs pick() {
        d.quarn.reset_buffers();
        return d.escape({63});
    }

    // The picture area of the icon at a position (the frame lies one pixel outside it), from the bars'
    // corners: bar A (rows 10, 11) along panel 4, bar B (rows 1, 2) down panel 5.
    struct Rect {
        int x1, y1, x2, y2;
    };
    Rect icon_rect(int column, int row) {
        const int w = d.get(1079), h = d.get(1080);
        const int bar_x = panel(gd::kIconRowPanel).ix1 + 4;
        if (row >= 10) {
            const int bar_y = panel(gd::kIconRowPanel).iy1 + 2;
            const int x1 = bar_x + (column - 1) * (w + 4), y1 = bar_y + (row - 10) * (h + 4);
            return {x1, y1, x1 + w, y1 + h};
        }
        const int bar_y = panel(gd::kIconColumnPanel).iy1 + 2;
        const int x1 = bar_x + (row - 1) * (w + 4), y1 = bar_y + (column - 1) * (h + 4);
        return {x1, y1, x1 + w, y1 + h};
    }

    pc::Regs input(uint16_t di, uint16_t si, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        return input_call(d, di, si, bx, cx, dx);
    }
    void mode(uint16_t m) { input(5, 0, 22, m); }
    HostPos host_of_screen(int sx, int sy) { return host_of_screen_pixel(d, sx, sy); }
    // A pointer notification (DI = 3) at a screen pixel, and one in the middle of an icon.
    pc::Regs pointer(uint16_t event, int sx, int sy) {
        const HostPos p = host_of_screen(sx, sy);
        return input(3, 0, event, p.x, p.y);
    }
    pc::Regs pointer_on(uint16_t event, int column, int row) {
        const Rect r = icon_rect(column, row);
        return pointer(event, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    }
    // A pointer event queued for the driver's own loops (host service 3).
    void queue_on(uint16_t event, int column, int row) {
        const Rect r = icon_rect(column, row);
        const HostPos p = host_of_screen((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
        cb().queue_pointer({event, p.x, p.y});
    }
    void queue_at(uint16_t event, int sx, int sy) {
        const HostPos p = host_of_screen(sx, sy);
        cb().queue_pointer({event, p.x, p.y});
    }
    // A point of the drawing area, away from the bars.
    std::pair<int, int> in_area() {
        const gd::PanelRecord& a = panel(gd::kDrawingAreaPanel);
        return {(a.ix1 + a.ix2) / 2, (a.iy1 + a.iy2) / 2};
    }

    uint16_t at_pixel(int x, int y) const { return board.shown_index(x, y); }
    // Colours of the frame's edges and of the highlight's outer outline (middle of its top edge), taken
    // where the arrow cursor at the icon's middle (it hangs right and down from there) does not lie:
    // the middle of the top and left edges, the top of the right edge, the left of the bottom edge.
    struct Frame {
        uint16_t top, left, right, bottom, outer;
        bool operator==(const Frame&) const = default;
    };
    Frame frame(int column, int row) {
        const Rect r = icon_rect(column, row);
        const int mx = (r.x1 + r.x2) / 2, my = (r.y1 + r.y2) / 2;
        return {at_pixel(mx, r.y1 - 1), at_pixel(r.x1 - 1, my), at_pixel(r.x2, r.y1 + 1), at_pixel(r.x1 + 1, r.y2),
                at_pixel(mx, r.y1 - 2)};
    }
    std::vector<uint16_t> screen() const { return *board.shown_indices(); }
    // The screen's top-left corner, where the bars begin, written four times enlarged into the tests'
    // picture folder for a person to look at.
    void picture(const std::string& name, int width = 200, int height = 160) {
        const pc::Image frame = board.frame();
        pc::Image out(4 * width, 4 * height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) out.set_pixel(x, y, frame.pixel(x / 4, y / 4));
        pc::write_png(std::string(GD_PICTURE_DIR) + "/" + name, out);
    }
    // Rows written in screen pixels from (x1, y1) to (x2, y2) inclusive, pixel (x, y) in colour(x, y)
    // (API code 56 with the absolute-rows flag, parameter 119, set around it).
    template <class Colour>
    void paint_pattern(int x1, int y1, int x2, int y2, Colour colour) {
        d.set(119, 1);
        for (int y = y1; y <= y2; ++y) {
            std::vector<uint8_t> bytes;
            for (int x = x1; x <= x2; ++x) bytes.push_back(uint8_t(colour(x, y)));
            d.quarn.reset_buffers();
            const pc::FarPtr row = d.quarn.place_bytes(bytes);
            pc::Regs r = d.quarn.fresh_regs();
            r.bx = uint16_t(x1);
            r.cx = uint16_t(y);
            r.dx = uint16_t(x2 - x1 + 1);
            r.es = row.seg;
            r.si = row.off;
            d.call(56, r);
        }
        d.set(119, 0);
    }
    void paint_rows(int x1, int y1, int x2, int y2, uint8_t colour) {
        paint_pattern(x1, y1, x2, y2, [colour](int, int) { return colour; });
    }
    // Escape 52: the screen rectangle written as a PCX file (a DOS path).
    void save_pcx(const std::string& name, int x1, int y1, int x2, int y2) {
        d.quarn.reset_buffers();
        const pc::FarPtr n = d.quarn.place_string(name);
        d.escape({52, n.off, n.seg, uint16_t(x1), uint16_t(y1), uint16_t(x2), uint16_t(y2)});
    }
    // The pixels of status line -1 (the inside of the lower status box).
    std::vector<uint16_t> status_pixels() {
        const gd::PanelRecord& s = panel(gd::kLowerStatusPanel);
        std::vector<uint16_t> out;
        for (int y = s.iy1; y <= s.iy2; ++y)
            for (int x = s.ix1; x <= s.ix2; ++x) out.push_back(at_pixel(x, y));
        return out;
    }
    // Quarn writes status line -1 (API code 42, attribute 0), columns 1 to 44.
    void status_from_quarn(const std::string& text) {
        for (int column = 1; column <= 44; ++column) {
            const char c = column <= int(text.size()) ? text[size_t(column - 1)] : ' ';
            d.call_args(42, {-1, column, 0, uint8_t(c)});
        }
    }
    // The BX of every hand-back (service 9) and the number of notifications (service 8) in the log.
    std::vector<uint16_t> handed_back() {
        std::vector<uint16_t> out;
        for (const auto& e : cb().log())
            if (e.service == 9) out.push_back(e.bx);
        return out;
    }
    size_t notified() {
        size_t n = 0;
        for (const auto& e : cb().log()) n += e.service == 8;
        return n;
    }
};

// The colours a frame shows: raised (light 7 top and left, dark 0 right and bottom), in the screen
// background (15, not live), and each of them under the XOR highlight in colour 15.
constexpr IconBarsUnderTest::Frame kLiveFrame{7, 7, 0, 0, 15}, kDeadFrame{15, 15, 15, 15, 15};
constexpr IconBarsUnderTest::Frame kLiveHighlighted{7 ^ 15, 7 ^ 15, 0 ^ 15, 0 ^ 15, 0};
constexpr IconBarsUnderTest::Frame kDeadHighlighted{0, 0, 0, 0, 0};

}  // namespace gdtest
