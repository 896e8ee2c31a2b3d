#pragma once
#include <cstdint>

#include "driver/core/display_list_records.h"
#include "driver/core/gd.h"

namespace gd {

// The recorders that the primitive entries call before drawing: each decides whether the primitive
// belongs to the list and appends it, in list coordinates, to the open page (or lets erase matching
// handle it). The write mode, colour, element ID and class are the current ones (parameters 221, 222,
// 5/4, 6). Each leaves the record flag set or cleared; only a dot skipped for the grid rule leaves it as
// it was.
void dl_record_line(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style);
void dl_record_box(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill);
void dl_record_triangle(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3);
void dl_record_dot(Gd& g, int16_t x, int16_t y);
void dl_record_circle(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style);
void dl_record_marker(Gd& g, int16_t x, int16_t y, int16_t symbol, int16_t size);

struct DlDecision {
    bool record;  // the record flag
    bool erase;   // the primitive gets the erase treatment
};
// The rule of the write mode (markers have their own).
DlDecision dl_record_decision(Gd& g);

// The erase probes: the record the recorder would append, held apart for erase matching. Result 0 when
// matching handled it (nothing to append), non-zero when the erase primitive is to be appended.
uint16_t dl_probe_line(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style);
uint16_t dl_probe_box(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill);
uint16_t dl_probe_triangle(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3);
uint16_t dl_probe_dot(Gd& g, int16_t x, int16_t y);
uint16_t dl_probe_circle(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style);
uint16_t dl_probe_marker(Gd& g, int16_t x, int16_t y, int16_t symbol, int16_t size);

// The element counters as 32-bit values, and their steps with carries and borrows between the words.
uint32_t dl_counter(const Gd& g, DlCounterIndex i);
void dl_counter_add(Gd& g, DlCounterIndex i, int delta);

}  // namespace gd
