// Find first and find next (API codes 12 and 16): the elements under Quarn's pick window, found in the
// display list at the current zoom and reported one element at a time in parameters 20 to 29.
#include "driver/display_list/pick_find.h"

#include <algorithm>

#include "driver/drawing/clipping.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/grid_mask.h"
#include "driver/drawing/view_transform.h"
#include "driver/core/word_arith.h"

namespace gd {

namespace {
constexpr uint16_t kFound = 0, kNothing = 1, kInactive = 0xFFFF;
constexpr uint16_t kRepeatableClasses = 0xC000;  // records of these classes may report their element again
constexpr uint16_t kApertureLimit = 0x7FFF;

// Where a walk starts: a stored page (the loaded page when resuming) or the open page, and the record.
struct WalkFrom {
    bool open;
    uint16_t page;
    uint16_t offset;
    uint16_t index;
};

uint32_t element_of(uint16_t low, uint16_t high) { return uint32_t(high) << 16 | low; }

// Levels between the current view and zoom all (zoom range - current shift, within a word's shifts).
uint16_t levels_above(const Gd& g) {
    const uint16_t dc = std::min<uint16_t>(g.d.p.zoom_range, 15);
    return uint16_t(dc - std::min(g.d.view.current_shift, dc));
}

ClipWindow pick_window(const Gd& g) {
    const PickState& s = g.d.pick;
    return make_clip_window(s.win_x1, s.win_y1, s.win_x2, s.win_y2);
}

int16_t saturate(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

int16_t abs16(int16_t v) { return int16_t(v < 0 ? uint16_t(-uint16_t(v)) : uint16_t(v)); }

void set_distance(Gd& g, int16_t d) { g.d.p.hit_distance = uint16_t(d); }
int16_t nearer(int16_t a, int16_t b) { return std::min(a, b); }

bool candidate(const Gd& g, const DlRecord& r) {
    return masks_meet(r.grid, g.d.pick.mask) && r.element != 0 && (r.class_word & g.d.p.pick_class_mask) != 0 &&
           r.kind != 0;
}

bool page_candidate(const Gd& g, const DlDirectoryEntry& e) {
    return masks_meet(e.grid, g.d.pick.mask) && (e.classes & g.d.p.pick_class_mask) != 0;
}

uint16_t& stamp_of(Gd& g, bool open) { return open ? g.d.dl.open_stamp : g.d.dl.loaded_stamp; }

DlPage& page_at(Gd& g, uint16_t buffer) {
    return *reinterpret_cast<DlPage*>(g.mem().host_view(g.data_ptr(buffer).linear(), kDlPageBytes));
}

void report(Gd& g, const DlRecord& r, uint16_t bytes) {
    ParamWords& p = g.d.p;
    p.hit_element_low = uint16_t(r.element);
    p.hit_element_high = uint16_t(r.element >> 16);
    g.d.pick.found_low = p.hit_element_low;
    g.d.pick.found_high = p.hit_element_high;
    p.hit_class = r.class_word;
    // The first four coordinate words; those behind a shorter record's own are given as 0.
    const int own = (bytes - kDlRecordHeaderBytes) / 2;
    uint16_t* out[4] = {&p.hit_coord1, &p.hit_coord2, &p.hit_coord3, &p.hit_coord4};
    for (int i = 0; i < 4; ++i) *out[i] = i < own ? uint16_t(r.coords[i]) : 0;
    p.hit_colour = r.colour;
    p.hit_attribute = r.attribute;
}

// The records of one page from `from`, in order; true at the first hit, whose place is kept.
bool walk_page(Gd& g, uint16_t buffer, const WalkFrom& from) {
    DlPage& page = page_at(g, buffer);
    uint16_t at = from.offset;
    for (uint16_t i = from.index; i < page.count; ++i) {
        const uint16_t bytes = dl_record_bytes(page, at);
        if (bytes == 0) return false;
        const DlRecord& r = dl_record_at(page, at);
        if (candidate(g, r) && dl_pick_gate(g, r) && dl_pick_test(g, r)) {
            PickState& s = g.d.pick;
            s.hit_valid = 1;
            s.hit_in_open = from.open ? 1 : 0;
            s.hit_page = from.page;
            s.hit_offset = at;
            s.hit_index = i;
            s.hit_stamp = stamp_of(g, from.open);
            report(g, r, bytes);
            return true;
        }
        at = uint16_t(at + bytes);
    }
    return false;
}

// The stored pages from `from` (the first of them resumed inside the loaded page), then the open page.
uint16_t search(Gd& g, WalkFrom from) {
    DisplayListState& dl = g.d.dl;
    g.d.pick.hit_valid = 0;
    if (!from.open) {
        for (uint16_t p = from.page; p < dl.stored_pages; ++p) {
            g.d.replay.page_walk = p;
            const bool resumed = p == from.page && from.index != 0;
            if (!resumed) {
                const DlDirectoryEntry* e = dl_directory_entry(g, p);
                if (!e || !page_candidate(g, *e)) continue;
                // A page that cannot be read is passed over.
                if (!dl_load_page(g, p)) continue;
            }
            const WalkFrom at = resumed ? from : WalkFrom{false, p, kDlFirstRecord, 0};
            if (walk_page(g, GD_FIELD(buffers.loaded_page), at)) return kFound;
        }
        from = WalkFrom{true, 0, kDlFirstRecord, 0};
    }
    return walk_page(g, GD_FIELD(buffers.open_page), from) ? kFound : kNothing;
}

bool store_searchable(const Gd& g) { return g.d.p.list_on != 0 && g.d.dl.active != 0; }

void finish(Gd& g, pc::Regs& r, uint16_t result) {
    g.d.pick.result = result;
    if (result != kFound) g.d.pick.hit_valid = 0;
    r.ax = result;
}

// The hit of the last find still lies where it was found.
bool hit_still_there(Gd& g) {
    const PickState& s = g.d.pick;
    if (s.hit_valid == 0) return false;
    if (s.hit_in_open) return g.d.dl.open_stamp == s.hit_stamp;
    return g.d.dl.loaded_page == s.hit_page && g.d.dl.loaded_stamp == s.hit_stamp;
}
}  // namespace

int16_t pick_distance(const Gd& g, int16_t x, int16_t y) {
    const uint16_t k = levels_above(g);
    const int16_t dx = abs16(int16_t(shl16(uint16_t(x), k) - g.d.p.pick_ref_x));
    const int16_t dy = abs16(int16_t(shl16(uint16_t(y), k) - g.d.p.pick_ref_y));
    return std::min(dx, dy);
}

bool pick_point_inside(const Gd& g, int32_t x, int32_t y) {
    const PickState& s = g.d.pick;
    return x >= s.win_x1 && x <= s.win_x2 && y >= s.win_y1 && y <= s.win_y2;
}

bool pick_circle_points(const Gd& g, int32_t cx, int32_t cy, int32_t a, int32_t b) {
    const int32_t pts[8][2] = {{cx + a, cy + b}, {cx + a, cy - b}, {cx - a, cy - b}, {cx - a, cy + b},
                               {cx + b, cy + a}, {cx + b, cy - a}, {cx - b, cy - a}, {cx - b, cy + a}};
    for (const auto& p : pts)
        if (pick_point_inside(g, p[0], p[1])) return true;
    return false;
}

bool pick_circle_walk(const Gd& g, int32_t cx, int32_t cy, int32_t r) {
    int32_t a = 0, b = r, d = r;
    do {
        if (d < 0) {
            --b;
            d += 2 * b;
        }
        if (pick_circle_points(g, cx, cy, a, b)) return true;
        d -= 2 * a + 1;
        ++a;
    } while (b > a);
    return false;
}

bool dl_pick_gate(const Gd& g, const DlRecord& r) {
    if ((r.class_word & kRepeatableClasses) != 0) return true;
    return r.element != element_of(g.d.pick.found_low, g.d.pick.found_high);
}

bool dl_pick_test(Gd& g, const DlRecord& r) {
    const ClipWindow w = pick_window(g);
    const int16_t* c = r.coords;
    switch (r.kind) {
    case kDlDot:
    case kDlMarker: {
        ClipPoint p{c[0], c[1]};
        list_to_screen_1(g, p);
        if (!clip_dot_accepts(w, p)) return false;
        set_distance(g, pick_distance(g, c[0], c[1]));
        return true;
    }
    case kDlLine: {
        ClipPoint a{c[0], c[1]}, b{c[2], c[3]};
        list_to_screen_2(g, a, b);
        if (!clip_line(w, a, b)) return false;
        set_distance(g, nearer(pick_distance(g, int16_t(a.x), int16_t(a.y)), pick_distance(g, int16_t(b.x), int16_t(b.y))));
        return true;
    }
    case kDlBox: {
        ClipPoint a{c[0], c[1]}, b{c[2], c[3]};
        list_to_screen_2(g, a, b);
        if (!clip_rect(w, a, b)) return false;
        set_distance(g, nearer(pick_distance(g, int16_t(a.x), int16_t(a.y)), pick_distance(g, int16_t(b.x), int16_t(b.y))));
        return true;
    }
    case kDlCircle: {
        ClipPoint centre{c[0], c[1]};
        int16_t radius = c[2];
        list_to_screen_circle(g, centre, radius);
        if (!clip_circle_accepts(w, centre.x, centre.y, radius)) return false;
        if (!pick_circle_walk(g, centre.x, centre.y, radius)) return false;
        set_distance(g, pick_distance(g, c[0], c[1]));
        return true;
    }
    case kDlTriangle: {
        ClipPoint v[3] = {{c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}};
        list_to_screen_3(g, v[0], v[1], v[2]);
        if (!clip_triangle_accepts(w, v[0], v[1], v[2])) return false;
        // Its distance is that of the nearest vertex, each taken into the window as a box's corners are.
        int16_t d = INT16_MAX;
        for (ClipPoint p : v) {
            p.x = std::clamp<int32_t>(p.x, w.xmin, w.xmax);
            p.y = std::clamp<int32_t>(p.y, w.ymin, w.ymax);
            d = nearer(d, pick_distance(g, int16_t(p.x), int16_t(p.y)));
        }
        set_distance(g, d);
        return true;
    }
    default: return false;
    }
}

void gd_find_first(Gd& g, pc::Regs& r) {
    PickState& s = g.d.pick;
    s.found_low = s.found_high = 0;
    s.hit_valid = 0;
    const ParamWords& p = g.d.p;
    // The window as Quarn gave it, its corners put in order.
    int16_t x1 = int16_t(p.pick_x1), y1 = int16_t(p.pick_y1), x2 = int16_t(p.pick_x2), y2 = int16_t(p.pick_y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    s.mask = rect_cell_mask(g, x1, y1, x2, y2);
    ClipPoint a{x1, y1}, b{x2, y2};
    list_to_screen_2(g, a, b);
    s.win_x1 = saturate(a.x);
    s.win_y1 = saturate(a.y);
    s.win_x2 = saturate(b.x);
    s.win_y2 = saturate(b.y);
    if (!store_searchable(g)) return finish(g, r, kInactive);
    finish(g, r, search(g, WalkFrom{g.d.dl.stored_pages == 0, 0, kDlFirstRecord, 0}));
}

void gd_find_next(Gd& g, pc::Regs& r) {
    if (!store_searchable(g)) return finish(g, r, kInactive);
    // Without a hit that still lies where it was found, nothing more is found and nothing is written.
    if (!hit_still_there(g)) return finish(g, r, kNothing);
    PickState& s = g.d.pick;
    const bool open = s.hit_in_open != 0;
    DlPage& page = page_at(g, open ? GD_FIELD(buffers.open_page) : GD_FIELD(buffers.loaded_page));
    const uint16_t behind = uint16_t(s.hit_offset + dl_record_bytes(page, s.hit_offset));
    const WalkFrom from{open, s.hit_page, behind, uint16_t(s.hit_index + 1)};
    finish(g, r, search(g, from));
}

void pick_aperture_update(Gd& g) {
    const uint16_t width = uint16_t(g.d.current_window == 0 ? g.d.win.clip_x2 : g.d.win0.clip_x2);
    const uint32_t size = uint32_t(width >> 8) + g.d.cfg.pick_box_size;
    const uint16_t da = g.d.view.current_shift;
    const uint32_t aperture = da >= 16 ? kApertureLimit : size << da;
    g.d.p.pick_aperture = uint16_t(std::min<uint32_t>(aperture, kApertureLimit));
}

}  // namespace gd
