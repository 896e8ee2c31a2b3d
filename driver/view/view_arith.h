#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The arithmetic of the view: the zoom range dc (list coordinate >> dc = overview pixel, the pixel of the
// whole drawing fitted into the drawing area), the current shift da (dc = zoom all) and the pan in screen
// pixels at that shift. With k = dc - da the view's corner in overview pixels is pan >> k, and it covers
// W >> k by H >> k of them, W and H being window 0's right and bottom clip values.

struct ViewCorner {
    int16_t x, y;
};

// W, H, dc, da and k as the view stands; dc is taken as at most 15 (a wider shift leaves nothing of a word).
struct ViewGeometry {
    int16_t w, h;
    uint16_t dc, da, k;
};
ViewGeometry view_geometry(const Gd& g);

// Brings a view that Quarn or a file left out of range back into it: 0 <= da <= dc, pan >= 0.
void view_guard(Gd& g);
bool view_at_zoom_all(const Gd& g);

// The corner moved back so that the view does not pass the plane's right and bottom edges.
void view_clamp(const Gd& g, ViewCorner& c);
// The view set to corner c (overview pixels): clamped, pan := c << k (a negative pan becomes 0 with its
// corner), and the view reference point := c in host units.
void view_apply(Gd& g, ViewCorner c);
// The corner of a view centred on a drawing-area pixel of the current view.
ViewCorner view_centre_at(const Gd& g, int16_t px, int16_t py);

// Level searches of a zoom window of larger extent e against the area's extent a along that side.
// A window that Quarn names: the closest level whose view holds it, where a window that fits at level 1
// always takes level 0; at most dc.
uint16_t named_window_level(int16_t e, int16_t a, uint16_t dc);
// A window dragged on the screen: the closest level whose view holds it, at least one level closer than
// dc; dc + 1 when the window is as large as the whole area.
uint16_t band_window_level(int16_t e, int16_t a, uint16_t dc);
// The margin that centres a window of extent e in a view of `view` overview pixels: (view - e) >> 1 as a
// logical shift of the 16-bit difference, applied only when it is not more than the corner.
int16_t centring_margin(int16_t view, int16_t e, int16_t corner);

// A position Quarn is to use: area-relative host units (y upward) mapped through the view, so that Quarn
// sees where the pointed-at point lies in the whole drawing.
void pointer_to_view_host(const Gd& g, int16_t& x, int16_t& y);

}  // namespace gd
