#pragma once
#include <cstdint>
#include <vector>

#include "driver/display_list/grid_mask.h"
#include "tests/driver/primitives_fixture.h"
#include "tests/driver/recording_backend.h"

namespace gdtest {

// gddart10's row on the recording back-end with the list set up on window 0 at (10, 20), 917 x 660 (zoom
// range 5: list coordinate 32 n is window pixel n at zoom-all); board_sync_hook calls are noted too.
struct RegenUnderTest : PrimitivesUnderTest {
    RegenUnderTest() { data().hooks.board_sync = kBoardSyncNote; }

    // API code 15 in the current write mode and colour (parameters 221, 222).
    void line(int x1, int y1, int x2, int y2, int style = 0) { call_with(15, {x1, y1, x2, y2, style}); }
    void mode_and_colour(uint16_t mode, uint16_t colour) {
        set(221, mode);
        set(222, colour);
    }
    // The open page stored as the next page, as setting the checkpoint (parameter 305 := 0) stores it.
    void page_break() { set(305, 0); }

    // Escape 4 with a fresh log.
    pc::Regs regenerate() {
        forget();
        return escape({4});
    }
    void forget() {
        clear_log();
        log().polylines.clear();
        log().shapes.clear();
    }

    // A zoomed view as the zoom code leaves it: the shift, the pan in screen pixels and the view mask.
    void view(uint16_t shift, int16_t pan_x, int16_t pan_y) {
        gd::Gd e = g();
        e.d.view.current_shift = shift;
        e.d.view.pan_x = pan_x;
        e.d.view.pan_y = pan_y;
        gd::view_cell_mask(e);
    }

    std::vector<size_t> polyline_sizes() {
        std::vector<size_t> out;
        for (const DrawnPolyline& p : log().polylines) out.push_back(p.segments());
        return out;
    }
    size_t segments_drawn() {
        size_t n = 0;
        for (const DrawnPolyline& p : log().polylines) n += p.segments();
        return n;
    }
    // Calls other than board_sync_hook.
    std::vector<std::string> drawing_calls() {
        std::vector<std::string> out;
        for (const std::string& c : log().calls)
            if (c != "board_sync_hook") out.push_back(c);
        return out;
    }
};

}  // namespace gdtest
