#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "driver/acrtc/acrtc_data.h"
#include "driver/core/backend_ops.h"
#include "driver/core/drv_cfg_record.h"
#include "driver/core/variant.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/screen/windows.h"
#include "pc/hw/acrtc_board.h"
#include "tests/case_name.h"
#include "tests/driver/driver_fixture.h"

namespace gdtest {

// API code 70 as Quarn calls it: DI = notification, SI, BX, CX, DX.
inline pc::Regs input_call(DriverUnderTest& d, uint16_t di, uint16_t si, uint16_t bx = 0, uint16_t cx = 0,
                           uint16_t dx = 0) {
    pc::Regs r = d.quarn.fresh_regs();
    r.di = di;
    r.si = si;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    return d.call(70, r);
}

// A position in Quarn's host units (y upward), and the one of a screen pixel (y downward) by the scale
// factors of the callback's registration.
struct HostPos {
    uint16_t x, y;
};
inline HostPos host_of_screen_pixel(DriverUnderTest& d, int sx, int sy) {
    const gd::HostLink& h = d.data().host;
    return HostPos{uint16_t(std::lround(sx * h.units_per_pixel_x)),
                   uint16_t(h.y_range - std::lround(sy * h.units_per_pixel_y))};
}

// gddart10 on a simulated ARTIST-10 as Quarn runs it for the view operations: API code 0 (Quarn registers its
// callback), graphics start (API code 2), the drawing lock off (API code 3), the drawing window cleared, and
// the callback registered again so that its scale factors follow the layout now on the screen. Default
// layout: the drawing area is W x H = 917 x 687 pixels, zoom range 5, a plane of 29344 x 21984 list units.
struct ViewUnderTest {
    // `hotkeys` replaces the hotkey codes of the driver's configuration (DRVCFG.BIN on C:) where non-zero;
    // without `callback` Quarn never registers its callback.
    explicit ViewUnderTest(std::vector<uint16_t> hotkeys = {}, bool callback = true)
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {})) {
        if (!hotkeys.empty()) write_hotkeys(hotkeys);
        d.quarn.set_callback_enabled(callback);
        d.activate();
        d.call(2);
        d.call(3);
        d.call(5);
        if (callback) d.quarn.register_callback();
    }

    void write_hotkeys(const std::vector<uint16_t>& codes) {
        gd::DrvCfgRecord cfg = gd::default_drv_cfg();
        for (size_t i = 0; i < codes.size() && i < 20; ++i)
            if (codes[i] != 0) cfg.hotkey_codes[i] = codes[i];
        std::ofstream f(d.pc().drive_c() / "DRVCFG.BIN", std::ios::binary);
        f.write(reinterpret_cast<const char*>(&cfg), sizeof cfg);
    }

    DriverUnderTest d;
    pc::AcrtcBoard& board;
    host::QuarnCallback& cb() { return d.quarn.callback(); }

    // Window 0 given another drawing-area size (origin kept), the list set up on it as graphics start does
    // and the callback registered again. The layout computes the window from the screen and no entry sets
    // another size, so its clip corner is written here.
    void area(int16_t w, int16_t h) {
        gd::Gd g = d.enter();
        g.d.win.clip_x2 = w;
        g.d.win.clip_y2 = h;
        gd::set_clip_window(g, 0, 0, w, h);
        gd::dl_setup(g);
        d.quarn.register_callback();
    }

    // The view rectangle in list coordinates (parameters 238-241), as Quarn reads it.
    struct Rect {
        int x1, y1, x2, y2;
        bool operator==(const Rect&) const = default;
    };
    Rect view() { return Rect{d.get(238), d.get(239), d.get(240), d.get(241)}; }
    // The current shift and the pan: no call reports them, so they are read where the driver keeps them.
    int shift() { return d.data().view.current_shift; }
    int pan_x() { return int16_t(d.data().view.pan_x); }
    int pan_y() { return int16_t(d.data().view.pan_y); }

    // API code 61 with a window in list units.
    pc::Regs zoom_to(int x1, int y1, int x2, int y2) {
        pc::Regs r = d.quarn.fresh_regs();
        r.bx = uint16_t(x1);
        r.cx = uint16_t(y1);
        r.dx = uint16_t(x2);
        r.si = uint16_t(y2);
        return d.call(61, r);
    }
    // API code 70: DI = notification, SI, BX, CX, DX.
    pc::Regs input(uint16_t di, uint16_t si, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        return input_call(d, di, si, bx, cx, dx);
    }
    // A key event (DI = 7) for a key that Quarn's queue holds.
    pc::Regs key(uint16_t code) {
        cb().queue_key(code);
        return input(7, 1);
    }
    uint16_t hotkey_code(int slot) { return d.data().cfg.hotkey_codes[slot]; }
    pc::Regs hotkey(int slot) { return key(hotkey_code(slot)); }
    void drawing_mode() { input(5, 0, 22, 1); }

    // Host units of a drawing-area pixel (y downward), as Quarn's pointer reports it (y upward).
    using HostPos = gdtest::HostPos;
    HostPos host_of_area(int px, int py) {
        const gd::HostLink& h = d.data().host;
        const int hx = h.area_x1 + int(std::lround(px * h.units_per_area_pixel_x));
        const int hy = h.area_height - int(std::lround(py * h.units_per_area_pixel_y)) + (h.y_range - h.area_y2);
        return HostPos{uint16_t(hx), uint16_t(hy)};
    }
    HostPos host_of_screen(int sx, int sy) { return host_of_screen_pixel(d, sx, sy); }
    void queue_area(uint16_t event, int px, int py) {
        const HostPos p = host_of_area(px, py);
        cb().queue_pointer({event, p.x, p.y});
    }
    void queue_screen(uint16_t event, int sx, int sy) {
        const HostPos p = host_of_screen(sx, sy);
        cb().queue_pointer({event, p.x, p.y});
    }
    // A pointer notification (DI = 3) at a screen pixel.
    pc::Regs notify_screen(uint16_t event, int sx, int sy) {
        const HostPos p = host_of_screen(sx, sy);
        return input(3, 0, event, p.x, p.y);
    }

    const gd::PanelRecord& panel(int id) { return d.data().panels[id - 1]; }
    const gd::WindowState& win0() { return d.data().win; }
    // The colour index shown at a drawing-area pixel.
    uint16_t at(int x, int y) { return board.shown_index(win0().origin_x + x, win0().origin_y + y); }
    // A filled rectangle of the drawing area painted behind the driver's back (nothing is recorded), so that
    // a clear of the area shows: the corners go into WorkPoints as the draw stages put them there.
    void paint(int x1, int y1, int x2, int y2, uint16_t colour) {
        gd::Gd g = d.enter();
        const int16_t ox = g.d.win.origin_x, oy = g.d.win.origin_y;
        gd::backend_ops(g).acrtc_set_colours(g, 4, colour, 0);
        g.d.work.x1 = int16_t(ox + x1);
        g.d.work.y1 = int16_t(oy + y1);
        g.d.work.x2 = int16_t(ox + x2);
        g.d.work.y2 = int16_t(oy + y2);
        gd::backend_ops(g).draw_rectangle(g, true);
    }
    std::vector<uint16_t> screen() { return *board.shown_indices(); }

    // The HD63484 commands carried out from now on whose trace line starts with `name` ("ARCT ...").
    std::vector<std::string> commands;
    void record_commands() {
        d.m.get<pc::AcrtcBoards>()->set_trace([this](const std::string& line) {
            const std::string head = std::string("  ") + board.row().name + ": ";
            if (line.compare(0, head.size(), head) == 0) commands.push_back(line.substr(head.size()));
        });
    }
    size_t commands_named(const std::string& name) const {
        size_t n = 0;
        for (const std::string& c : commands) n += c.compare(0, name.size() + 1, name + " ") == 0;
        return n;
    }
};

}  // namespace gdtest
