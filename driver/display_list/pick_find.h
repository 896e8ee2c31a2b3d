#pragma once
#include <cstdint>

#include "driver/core/display_list_records.h"
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// Find first (API code 12) and find next (API code 16): the pick window (parameters 15-18, list
// coordinates, in either order), the pick class mask (11) and the reference point (13, 14) are Quarn's;
// a hit is reported in parameters 20 to 29. AX = 0 found, 1 nothing (more) found, 0xFFFF the store is
// inactive or the list off. Find next continues behind the last hit and skips the rest of its element.
void gd_find_first(Gd& g, pc::Regs& r);
void gd_find_next(Gd& g, pc::Regs& r);

// A record's element may be reported: always for the classes of bits 14 and 15, else only when it is not
// the element reported last.
bool dl_pick_gate(const Gd& g, const DlRecord& r);
// A record's hit test in window pixels of the current view against the pick window; a hit writes its
// distance (parameter 20).
bool dl_pick_test(Gd& g, const DlRecord& r);
// The distance of a point to the reference point along the nearer axis, the point scaled to list units
// of the whole plane.
int16_t pick_distance(const Gd& g, int16_t x, int16_t y);
// The outline of a circle (window pixels) walked until a point lies in the pick window.
bool pick_circle_walk(const Gd& g, int32_t cx, int32_t cy, int32_t r);
bool pick_circle_points(const Gd& g, int32_t cx, int32_t cy, int32_t a, int32_t b);
bool pick_point_inside(const Gd& g, int32_t x, int32_t y);

// The pick aperture (parameter 1161): the pick box's size in list units at the current shift, at most 0x7FFF.
void pick_aperture_update(Gd& g);

}  // namespace gd
