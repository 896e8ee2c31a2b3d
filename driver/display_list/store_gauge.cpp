// The store gauge: how full the display list's store is, as a dotted scale along the bottom screen rows.
#include "driver/display_list/store_gauge.h"

#include <algorithm>

#include "driver/core/variant.h"
#include "driver/core/write_modes.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_store.h"

namespace gd {

namespace {
constexpr uint16_t kScaleEnd = 8192;  // the store's pages: x = 512
constexpr uint16_t kTickStep = 512;   // a tick every 512 pages (x = 32)
constexpr uint16_t kScaleColour = 5, kXmsColour = 2, kTickColour = 7, kPageColour = 7, kFullColour = 1;
constexpr uint16_t kDotted = 1, kSolid = 0;

uint16_t xmax(const Gd& g) { return g.d.desc.xmax; }
uint16_t ymax(const Gd& g) { return g.d.desc.ymax; }
uint16_t gauge_x(uint16_t v) { return uint16_t(v >> 4); }
void set_row(Gd& g, uint16_t row) { g.d.replay.gauge_row = row; }

void colours(Gd& g, uint16_t mode, uint16_t colour) {
    backend_ops(g).acrtc_set_colours(g, mode, colour, g.d.p.background_colour);
}
}  // namespace

void gauge_dot(Gd& g, uint16_t v, uint16_t colour) {
    if (gauge_x(v) >= xmax(g)) return;
    colours(g, kWriteReplace, colour);
    g.d.work.x1 = int16_t(gauge_x(v));
    g.d.work.y1 = int16_t(g.d.replay.gauge_row);
    backend_ops(g).draw_dot(g);
}

void gauge_row_draw(Gd& g, uint16_t style) {
    g.d.work.y1 = g.d.work.y2 = int16_t(g.d.replay.gauge_row);
    backend_ops(g).draw_styled_line(g, style);
}

void gauge_row_segment(Gd& g, uint16_t end_value, uint16_t colour, uint16_t style) {
    const uint16_t right = xmax(g) == 0 ? 0 : std::min<uint16_t>(gauge_x(end_value), uint16_t(xmax(g) - 1));
    auto place = [&] {
        g.d.work.x1 = 0;
        g.d.work.x2 = int16_t(right);
    };
    place();
    colours(g, kWriteErase, colour);
    gauge_row_draw(g, kSolid);
    place();  // the back-end may have changed the points
    colours(g, kWriteReplace, colour);
    gauge_row_draw(g, style);
}

void gauge_draw_scale(Gd& g) {
    const BackEndSlots* slots = g.v.backend->slots;
    if (slots && slots->gauge_scale) return slots->gauge_scale(g);
    gauge_draw_scale_with(g, nullptr);
}

void gauge_draw_scale_with(Gd& g, const GaugeSegment* between) {
    for (uint16_t row : {uint16_t(ymax(g) - 1), uint16_t(ymax(g) - 2)}) {
        set_row(g, row);
        gauge_row_segment(g, kScaleEnd, kScaleColour, kDotted);
        if (between) gauge_row_segment(g, between->end_value, between->colour, between->style);
        gauge_row_segment(g, g.d.dl.xms_last_slot, kXmsColour, kDotted);
    }
    set_row(g, ymax(g));
    for (uint16_t v = kTickStep; v <= kScaleEnd; v = uint16_t(v + kTickStep)) gauge_dot(g, v, kTickColour);
}

void gauge_page_dot(Gd& g) {
    set_row(g, uint16_t(ymax(g) - 1));
    gauge_dot(g, g.d.dl.stored_pages, kPageColour);
}

void gauge_store_full(Gd& g) {
    g.d.cfg.erase_state = 0;  // the list-valid word
    g.d.cfg.autoclean = 0;
    gauge_full_bar(g);
}

void gauge_full_bar(Gd& g) {
    set_row(g, uint16_t(ymax(g) - 2));
    gauge_row_segment(g, kScaleEnd, kFullColour, kSolid);
}

void gauge_redraw(Gd& g) {
    gauge_draw_scale(g);
    // The dots the stored pages put, one for each pixel they reach: pages 1, 16, 32, ...
    set_row(g, uint16_t(ymax(g) - 1));
    for (uint32_t v = 1; v <= g.d.dl.stored_pages; v = (v | 15) + 1) gauge_dot(g, uint16_t(v), kPageColour);
    if (g.d.dl.active && !dl_store_accepts(g)) gauge_full_bar(g);
}

}  // namespace gd
