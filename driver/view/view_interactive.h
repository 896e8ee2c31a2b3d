#pragma once
#include "driver/core/gd.h"

namespace gd {

// The view operations that read the pointer while they run (through host service 3, inside the far call
// that started them). Each does nothing while the display list is off; a pan does nothing at zoom all.
// Every loop ends when Quarn reports no pointer, as on an abort.

void zoom_window(Gd& g);     // a band dragged over the view, zoomed to
void pan_cursor(Gd& g);      // the view centred on a clicked point
void pan_to_pointer(Gd& g);  // the view centred on the last pointer position in the drawing area
void pan_window(Gd& g);      // a frame of the view dragged over the whole drawing
void pan_dynamic(Gd& g);     // the view follows the pointer over the whole drawing; buttons zoom

// A pointer notification in drawing mode outside the drawing area: with AUTOPAN on and the pointer on the
// screen's frame, the autopan becomes the deferred action.
void autopan_check(Gd& g);
// The autopan: the view moves 32 pixels towards the side the pointer is on until it comes back inside.
void autopan_body(Gd& g);

}  // namespace gd
