#pragma once
#include "driver/core/gd.h"

namespace gd {

// Makes window 0 or 1 current: the current copy goes back into the stored record it belongs to, the chosen
// record is copied in, and the clip window is loaded from its clip rectangle.
void select_window(Gd& g, uint16_t window);
// Loads the clip window from a clip rectangle (window coordinates, inclusive).
void set_clip_window(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The stored record of a window, or the current copy while that window is current.
WindowState& window_record(Gd& g, uint16_t window);

// The frame of every overlay function (API codes 81 to 107 but the empty ones): overlay mode on, window 1
// current for the length of the stage, window 0 current again, and the console's next cell an ordinary one.
template <class Stage>
void overlay_frame(Gd& g, Stage stage) {
    g.d.p.overlay_mode = 1;
    select_window(g, 1);
    stage();
    select_window(g, 0);
    g.d.console.cursor_drawing = 0;
}

// The window defaults of the layout: window 0 in the drawing area (or the whole screen in full-screen
// mode), current, with the clip window loaded from it; window 1 built by layout_window1.
void window_defaults(Gd& g);
// API code 1: every save area given up, handles 15 down to 1, when any is in use.
void area_release_all(Gd& g);

// Window 1: 80 x 25 cells of the text font (rows 5 pixels taller than a cell) in the middle of the screen,
// or at the screen's left or top edge where it does not fit; parameters 1056 and 1057 give its origin.
void layout_window1(Gd& g);

}  // namespace gd
