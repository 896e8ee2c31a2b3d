#pragma once
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/quarn_callback.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace gdtest {

// gddart10's shared code on the recording back-end after graphics start on the default 1024 x 768 layout,
// with Quarn's callback registered (pointer ranges 32767) and parameter 1067 at the menu column's inner
// top, so that the menu rows Quarn's pointer reports are the rows of the fields. The character cells the
// board draws are read back field by field.
struct MenuScreen {
    // `drvmenu`: a DRVMENU.BIN for C:\ first.
    explicit MenuScreen(const std::string& drvmenu = "", bool callback = true) : d(kRecordingDriver) {
        if (!drvmenu.empty()) std::ofstream(d.pc().drive_c() / "DRVMENU.BIN", std::ios::binary) << drvmenu;
        d.quarn.set_callback_enabled(callback);
        EXPECT_EQ(start_graphics(d, {}), 0);
        if (callback) {
            cb().set_param(6, 32767);
            cb().set_param(7, 32767);
            d.quarn.register_callback();
        }
        d.set(1067, uint16_t(column().iy1));
        d.call(3);
        d.call_args(70, {22, 1, 0, 0, 5});  // drawing mode
    }

    host::QuarnCallback& cb() { return d.quarn.callback(); }
    const gd::PanelRecord& column() { return d.data().panels[gd::kMenuColumnPanel - 1]; }
    const gd::PanelRecord& panel(int id) { return d.data().panels[id - 1]; }

    // The top-left corner of menu-column field n.
    int field_x() { return column().ix1 + d.get(1045); }
    int field_y(int n) { return column().iy1 + d.get(1045) + (n - 1) * d.get(1068); }

    // Quarn's pointer at a screen pixel (y upward in host units).
    void pointer_at(uint16_t event, int sx, int sy) {
        const gd::HostLink& h = d.data().host;
        cb().queue_pointer({event, uint16_t(std::lround(sx * h.units_per_pixel_x)),
                            uint16_t(h.y_range - std::lround(sy * h.units_per_pixel_y))});
    }
    // The pointer over menu line n (inside the column, in the middle of the line's cell).
    void pointer_on_line(uint16_t event, int n) { pointer_at(event, field_x() + 20, field_y(n) + 6); }
    void move_to(int n) { pointer_on_line(host::QuarnCallback::kMove, n); }
    void select_line(int n) {
        move_to(n);
        pointer_on_line(host::QuarnCallback::kSelect, n);
    }
    void keys(const std::vector<uint16_t>& codes) {
        for (uint16_t k : codes) cb().queue_key(k);
    }
    // The menu key as Quarn passes it (API code 70, DI = 6): the menu runs until the queued input leaves it.
    pc::Regs menu_key() { return d.call_args(70, {0, 0, 0, 0x000C, 6}); }

    // What menu field n shows after the first `count` cells drawn (all of them unless told): the last
    // character drawn into each of its 11 cells ('?' for none).
    std::string field(int n, size_t count = SIZE_MAX) {
        std::string s(11, '?');
        const std::vector<DrawnCell>& cells = backend_calls(d.m).cells;
        for (size_t i = 0; i < cells.size() && i < count; ++i) {
            const DrawnCell& c = cells[i];
            if (c.y == field_y(n) && c.x >= field_x() && c.x < field_x() + 88 && (c.x - field_x()) % 8 == 0)
                s[size_t((c.x - field_x()) / 8)] = c.c;
        }
        return s;
    }
    // The number of cells drawn up to the first one of field 1 showing `c` in its first column, after
    // `from` cells.
    size_t cells_until_title(char c, size_t from = 0) {
        const std::vector<DrawnCell>& cells = backend_calls(d.m).cells;
        for (size_t i = from; i < cells.size(); ++i)
            if (cells[i].y == field_y(1) && cells[i].x == field_x() && cells[i].c == c) return i;
        return cells.size();
    }
    // The colours of the last cell drawn into field n: foreground and background.
    std::pair<uint16_t, uint16_t> field_colours(int n) {
        std::pair<uint16_t, uint16_t> out{0xFFFF, 0xFFFF};
        for (const DrawnCell& c : backend_calls(d.m).cells)
            if (c.y == field_y(n) && c.x >= field_x() && c.x < field_x() + 88) out = {c.colour, c.background};
        return out;
    }
    void forget_cells() { backend_calls(d.m).cells.clear(); }

    DriverUnderTest d;
};

// Menu colours of area 1 (the menu column) as (foreground, background) for selectors 0, 1 and 3.
inline const std::pair<uint16_t, uint16_t> kNormalLook{0, 15}, kTitleLook{7, 4}, kHighlightLook{0, 7};

}  // namespace gdtest
