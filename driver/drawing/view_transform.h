#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/drawing/clipping.h"

namespace gd {

// List coordinates to window coordinates: shifted right by the current shift, minus the pan, and in bird
// mode divided by the bird divisor. The points come in as list words and leave wide (a point far off the
// plane can lie beyond a word at the closest zoom): the clipping narrows them. Nothing changes with the
// list off or in an unscaled window, where the host's coordinates already are window pixels.
void list_to_screen_1(const Gd& g, ClipPoint& p);
void list_to_screen_2(const Gd& g, ClipPoint& p1, ClipPoint& p2);
// The three vertices of a filled triangle (its flags are tested as whole words, not by bit 0).
void list_to_screen_3(const Gd& g, ClipPoint& p1, ClipPoint& p2, ClipPoint& p3);
// A circle's centre and radius; the radius is only shifted (and divided in bird mode).
void list_to_screen_circle(const Gd& g, ClipPoint& centre, int16_t& radius);

// A window coordinate scaled down to the bird's-eye window.
int32_t bird_scale(const Gd& g, int32_t v);

}  // namespace gd
