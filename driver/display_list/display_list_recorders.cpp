#include "driver/display_list/display_list_recorders.h"

#include <algorithm>

#include "driver/core/write_modes.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/erase_matching.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/grid_mask.h"

namespace gd {

namespace {
constexpr uint16_t kRecordAndMatch = 0x103;  // XOR recorded, erase-matched when parameter 30 asks for it
constexpr uint16_t kReverseRule = 0x100;

// A primitive as its record holds it: kind, the style nibble, coordinates in order, grid mask.
struct Shape {
    DlKind kind;
    uint8_t style;
    int16_t coords[6];
    GridMask grid;
};

uint8_t coordinate_words(const DlKindInfo& k) { return uint8_t(record_words(k.size) - kDlRecordHeaderBytes / 2); }

Shape line_shape(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    return Shape{kDlLine, uint8_t(style & 7), {x1, y1, x2, y2}, rect_cell_mask(g, x1, y1, x2, y2)};
}
Shape box_shape(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill) {
    return Shape{kDlBox, uint8_t(fill & 0x0F), {x1, y1, x2, y2}, rect_cell_mask(g, x1, y1, x2, y2)};
}
Shape triangle_shape(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    const GridMask grid = GridMask(rect_cell_mask(g, x1, y1, x2, y2) | rect_cell_mask(g, x1, y1, x3, y3));
    return Shape{kDlTriangle, 0, {x1, y1, x2, y2, x3, y3}, grid};
}
Shape dot_shape(Gd& g, int16_t x, int16_t y) { return Shape{kDlDot, 0, {x, y}, rect_cell_mask(g, x, y, x, y)}; }
Shape circle_shape(Gd& g, int16_t x, int16_t y, int16_t r, uint16_t style) {
    // The bounding square, computed wide and clamped to the plane, so that a circle reaching past the end
    // of a word keeps the cells it covers there.
    auto on_plane = [](int32_t v, uint16_t extent) {
        return int16_t(std::clamp<int32_t>(v, 0, std::min<int32_t>(extent, INT16_MAX)));
    };
    const uint16_t w = g.d.p.plane_width, h = g.d.p.plane_height;
    const GridMask grid = rect_cell_mask(g, on_plane(int32_t(x) - r, w), on_plane(int32_t(y) - r, h),
                                         on_plane(int32_t(x) + r, w), on_plane(int32_t(y) + r, h));
    return Shape{kDlCircle, uint8_t(style & 0x0F), {x, y, r}, grid};
}
Shape marker_shape(Gd& g, int16_t x, int16_t y, int16_t symbol, int16_t size) {
    return Shape{kDlMarker, 0, {x, y, symbol, size}, rect_cell_mask(g, x, y, x, y)};
}

uint16_t write_mode(const Gd& g) { return g.d.win.write_mode; }
bool autoclean_on(const Gd& g) { return (g.d.cfg.autoclean & 1) != 0; }

// Nothing is recorded with the list off, in an unscaled window, while recording is inhibited or while
// the store refuses records.
bool may_record(const Gd& g) {
    return g.d.p.list_on != 0 && g.d.win.unscaled != 1 && g.d.p.recording_inhibited == 0 && dl_store_accepts(g);
}

// Grid, kind and size, element ID, class and coordinates: what a record and the erase probe share.
void fill_record(Gd& g, DlRecord& r, const Shape& s) {
    const DlKindInfo& k = dl_kind_info(s.kind);
    r.grid = s.grid;
    r.kind = k.kind;
    r.size = k.size;
    r.element = uint32_t(g.d.p.element_id_high) << 16 | g.d.p.element_id_low;
    r.class_word = g.d.p.class_word;
    for (uint8_t i = 0; i < coordinate_words(k); ++i) r.coords[i] = s.coords[i];
}

void append(Gd& g, const Shape& s) {
    DisplayListState& dl = g.d.dl;
    DlPage& page = open_page(g);
    DlRecord& r = dl_record_at(page, dl.open_write);
    fill_record(g, r, s);
    r.attribute = uint8_t(s.style << 4 | (write_mode(g) & 0x0F));
    r.colour = uint8_t(g.d.win.colour);
    dl.open_grid_or = GridMask(dl.open_grid_or | r.grid);
    dl.open_kind_or = uint8_t(dl.open_kind_or | r.kind);
    dl.open_class_or = uint16_t(dl.open_class_or | r.class_word);
    ++page.count;
    const DlKindInfo& k = dl_kind_info(s.kind);
    dl_counter_add(g, k.counter, 1);
    dl.open_write = uint16_t(dl.open_write + 2 * record_words(k.size));
    if (kDlPageBytes - dl.open_write < kDlCloseBelow) dl_close_open_page(g);
}

uint16_t probe(Gd& g, const Shape& s) {
    DisplayListState& dl = g.d.dl;
    fill_record(g, dl.probe, s);
    dl.probe_outstanding = 1;
    dl_erase_match(g);
    const uint16_t outstanding = dl.probe_outstanding;
    dl.probe_outstanding = 0;
    return outstanding;
}

// The erase treatment with AUTOCLEAN on: true when matching handled the primitive, whose counter then
// goes down instead of a record being appended.
bool handled_by_matching(Gd& g, const Shape& s) {
    if (!autoclean_on(g) || probe(g, s) != 0) return false;
    dl_counter_add(g, dl_kind_info(s.kind).counter, -1);
    return true;
}

// The decision first: a primitive the list does not take costs no grid mask.
template <class MakeShape>
void record(Gd& g, MakeShape&& make) {
    const DlDecision d = dl_record_decision(g);
    if (!d.record) return;
    const Shape s = make();
    if (d.erase && handled_by_matching(g, s)) return;
    append(g, s);
}

// An XOR marker at a point where the open page holds one: the first such record is deleted.
bool delete_xor_marker_twin(Gd& g, int16_t x, int16_t y) {
    const DlKindInfo& k = dl_kind_info(kDlMarker);
    bool found = false;
    dl_walk_records(open_page(g), [&](DlRecord& r, uint16_t) {
        if (r.kind == k.kind && r.size == k.size && (r.attribute & 0x0F) == kWriteXor && r.coords[0] == x &&
            r.coords[1] == y) {
            r.kind = 0;
            found = true;
        }
        return !found;
    });
    return found;
}
}  // namespace

DlDecision dl_record_decision(Gd& g) {
    g.d.dl.record_flag = 0;
    if (!may_record(g)) return DlDecision{false, false};
    const uint16_t m = write_mode(g);
    DlDecision d{};
    if (m == kRecordAndMatch) {
        d = DlDecision{true, g.d.p.erase_treats_103 != 0};
    } else {
        // Plain XOR is not recorded, the other plain modes are; bit 8 turns the rule round.
        d.record = ((m & 0xFF) != kWriteXor) != ((m & kReverseRule) != 0);
        d.erase = (m & 0xFF) == kWriteErase;
    }
    g.d.dl.record_flag = d.record ? 1 : 0;
    return d;
}

void dl_record_line(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    record(g, [&] { return line_shape(g, x1, y1, x2, y2, style); });
}

void dl_record_box(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill) {
    record(g, [&] { return box_shape(g, x1, y1, x2, y2, fill); });
}

void dl_record_triangle(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    record(g, [&] { return triangle_shape(g, x1, y1, x2, y2, x3, y3); });
}

void dl_record_dot(Gd& g, int16_t x, int16_t y) {
    // Dots of a grid are left out of the list while the GRID toggle is off.
    if (g.d.p.dots_need_grid != 0 && (g.d.cfg.grid & 1) == 0) return;
    record(g, [&] { return dot_shape(g, x, y); });
}

void dl_record_circle(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style) {
    record(g, [&] { return circle_shape(g, x, y, radius, style); });
}

void dl_record_marker(Gd& g, int16_t x, int16_t y, int16_t symbol, int16_t size) {
    DisplayListState& dl = g.d.dl;
    dl.record_flag = 0;
    if (!may_record(g)) return;
    dl.record_flag = 1;
    const uint16_t m = write_mode(g);
    // An XOR marker drawn twice at one point leaves neither on the screen nor in the list.
    if (m == kWriteXor && open_page(g).count > 0 && delete_xor_marker_twin(g, x, y)) {
        dl_counter_add(g, kMarkersCounter, -1);
        return;
    }
    const Shape s = marker_shape(g, x, y, symbol, size);
    const bool erase = m == kWriteErase || (m == kRecordAndMatch && g.d.p.erase_treats_103 != 0);
    if (erase && handled_by_matching(g, s)) return;
    append(g, s);
}

uint16_t dl_probe_line(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    return probe(g, line_shape(g, x1, y1, x2, y2, style));
}
uint16_t dl_probe_box(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill) {
    return probe(g, box_shape(g, x1, y1, x2, y2, fill));
}
uint16_t dl_probe_triangle(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    return probe(g, triangle_shape(g, x1, y1, x2, y2, x3, y3));
}
uint16_t dl_probe_dot(Gd& g, int16_t x, int16_t y) { return probe(g, dot_shape(g, x, y)); }
uint16_t dl_probe_circle(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style) {
    return probe(g, circle_shape(g, x, y, radius, style));
}
uint16_t dl_probe_marker(Gd& g, int16_t x, int16_t y, int16_t symbol, int16_t size) {
    return probe(g, marker_shape(g, x, y, symbol, size));
}

uint32_t dl_counter(const Gd& g, DlCounterIndex i) {
    const DlCounter& c = g.d.dl.counters.c[i];
    return uint32_t(c.high) << 16 | c.low;
}

void dl_counter_add(Gd& g, DlCounterIndex i, int delta) {
    const uint32_t v = dl_counter(g, i) + uint32_t(delta);
    DlCounter& c = g.d.dl.counters.c[i];
    c.high = uint16_t(v >> 16);
    c.low = uint16_t(v);
}

}  // namespace gd
