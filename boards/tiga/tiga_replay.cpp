#include "boards/tiga/tiga_replay.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "boards/tiga/tiga_data.h"
#include "boards/tiga/tiga_drawing.h"
#include "boards/tiga/tiga_link.h"
#include "boards/tiga/tiga_start.h"
#include "driver/core/display_list_records.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/replay.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/draw_stages.h"
#include "driver/drawing/view_transform.h"

namespace gd {

namespace {
namespace fn {
constexpr uint16_t kLines = 5, kCircles = 6, kBoxes = 7, kTriangles = 8, kDots = 9;
}
constexpr uint16_t kNoMode = 0xFFFF;

bool bird_mode(const Gd& g) { return g.d.bird_mode != 0; }

// An entry of words; screen coordinates after the clipping fit in 16 bits.
void append(Gd& g, std::initializer_list<int32_t> words) {
    TigaData& t = tiga_data(g);
    for (int32_t w : words) {
        t.batch_area[t.batch_write] = uint8_t(w);
        t.batch_area[t.batch_write + 1] = uint8_t(uint16_t(w) >> 8);
        t.batch_write = uint16_t(t.batch_write + 2);
    }
    t.batch_count = uint16_t(t.batch_count + 1);
    if (t.batch_write >= kTigaBatchFlushBytes) line_batch_flush_tiga(g);
}

// Dots and circles share one attribute per batch: a different one sends the batch first.
void take_shared_attribute(Gd& g, uint16_t attribute) {
    TigaData& t = tiga_data(g);
    if (t.batch_count != 0 && t.batch_attribute != attribute) line_batch_flush_tiga(g);
    tiga_data(g).batch_attribute = attribute;
}

// A record drawn on its own through its primitive's draw stage, in its own write mode and colour.
void draw_singly(Gd& g, const DlRecord& r) {
    if (tiga_data(g).batch_count != 0) line_batch_flush_tiga(g);
    g.d.win.write_mode = uint16_t(r.attribute & 0x0F);
    g.d.win.colour = r.colour;
    const int16_t* c = r.coords;
    switch (r.kind) {
    case kDlLine: return gd_line_draw(g, c[0], c[1], c[2], c[3], uint16_t(r.attribute >> 4));
    case kDlBox: return gd_box_draw(g, c[0], c[1], c[2], c[3], uint16_t(r.attribute >> 4));
    case kDlTriangle: return gd_triangle_draw(g, c[0], c[1], c[2], c[3], c[4], c[5]);
    case kDlCircle: return gd_circle_draw(g, c[0], c[1], c[2], dl_circle_style(r));
    default: return;
    }
}

void replay_line(Gd& g, const DlRecord& r, uint16_t attribute) {
    ClipPoint a{r.coords[0], r.coords[1]}, b{r.coords[2], r.coords[3]};
    // Cut to the window as the shared line batch cuts every replayed line, so that each line ends where its
    // first drawing ended.
    if (!gd_line_to_window(g, a, b)) return;
    a = window_to_screen(g, a);
    b = window_to_screen(g, b);
    append(g, {attribute, a.x, a.y, b.x, b.y});
}

void replay_box(Gd& g, const DlRecord& r, uint16_t attribute) {
    ClipPoint a{r.coords[0], r.coords[1]}, b{r.coords[2], r.coords[3]};
    list_to_screen_2(g, a, b);
    // Clamped to the window as the box's first drawing was, so that its outline shows the same edges.
    if (!clip_rect(drawing_clip(g), a, b)) return;
    a = window_to_screen(g, a);
    b = window_to_screen(g, b);
    if (b.x < a.x) std::swap(a.x, b.x);
    if (b.y < a.y) std::swap(a.y, b.y);
    // With the FILL toggle off a box is an outline.
    if (g.d.cfg.fill == 0) attribute = uint16_t(attribute & 0x0FFF);
    append(g, {attribute, a.x, a.y, b.x, b.y});
}

void replay_triangle(Gd& g, const DlRecord& r, uint16_t attribute) {
    ClipPoint a{r.coords[0], r.coords[1]}, b{r.coords[2], r.coords[3]}, c{r.coords[4], r.coords[5]};
    list_to_screen_3(g, a, b, c);
    if (!clip_triangle_accepts(drawing_clip(g), a, b, c)) return;
    a = window_to_screen(g, a);
    b = window_to_screen(g, b);
    c = window_to_screen(g, c);
    g.d.work = WorkPoints{int16_t(a.x), int16_t(a.y), int16_t(b.x), int16_t(b.y), int16_t(c.x), int16_t(c.y),
                          g.d.work.radius};
    append(g, {attribute, a.x, a.y, b.x, b.y, c.x, c.y});
}

void replay_dot(Gd& g, const DlRecord& r, uint16_t attribute) {
    take_shared_attribute(g, attribute);
    ClipPoint p{r.coords[0], r.coords[1]};
    list_to_screen_1(g, p);
    if (!clip_dot_accepts(drawing_clip(g), p)) return;
    p = window_to_screen(g, p);
    append(g, {p.x, p.y});
}

void replay_circle(Gd& g, const DlRecord& r, uint16_t attribute) {
    take_shared_attribute(g, attribute);
    ClipPoint centre{r.coords[0], r.coords[1]};
    int16_t radius = r.coords[2];
    list_to_screen_circle(g, centre, radius);
    if (!clip_circle_accepts(drawing_clip(g), centre.x, centre.y, radius)) return;
    centre = window_to_screen(g, centre);
    g.d.work.radius = radius;
    append(g, {centre.x, centre.y, radius});
}
}  // namespace

void dl_replay_record_tiga(Gd& g, uint8_t kind, pc::FarPtr at) {
    if (!tiga_started(g) || !dl_known_kind(kind)) return;
    TigaData& t = tiga_data(g);
    if (kind != t.batch_last_kind) {
        line_batch_flush_tiga(g);
        tiga_data(g).batch_last_kind = kind;
    }
    const DlRecord r = dl_read_record(g, at);
    const uint16_t attribute = uint16_t(r.attribute << 8 | r.colour);
    // In bird mode the records are drawn into the bird's-eye box one by one: dots not at all, markers as dots.
    if (bird_mode(g)) {
        if (kind == kDlDot) return;
        if (kind == kDlMarker) {
            g.d.win.write_mode = r.attribute;
            g.d.win.colour = r.colour;
            return gd_dot_draw(g, r.coords[0], r.coords[1]);
        }
        return draw_singly(g, r);
    }
    switch (kind) {
    case kDlLine:
        tiga_data(g).batch_function = fn::kLines;
        tiga_data(g).batch_attribute = attribute;
        return replay_line(g, r, attribute);
    case kDlBox:
        tiga_data(g).batch_function = fn::kBoxes;
        tiga_data(g).batch_attribute = attribute;
        return replay_box(g, r, attribute);
    case kDlTriangle:
        // With the FILL toggle off a triangle is its three edges, drawn by the shared stage.
        if (g.d.cfg.fill == 0) return draw_singly(g, r);
        tiga_data(g).batch_function = fn::kTriangles;
        tiga_data(g).batch_attribute = attribute;
        return replay_triangle(g, r, attribute);
    case kDlDot: tiga_data(g).batch_function = fn::kDots; return replay_dot(g, r, attribute);
    case kDlCircle:
        if (dl_circle_style(r) != 0) return draw_singly(g, r);
        tiga_data(g).batch_function = fn::kCircles;
        return replay_circle(g, r, attribute);
    case kDlMarker:
        g.d.win.write_mode = r.attribute;
        g.d.win.colour = r.colour;
        return gd_marker_draw(g, r.coords[0], r.coords[1], r.coords[2], r.coords[3]);
    default: return;
    }
}

void line_batch_flush_tiga(Gd& g) {
    TigaData& t = tiga_data(g);
    if (t.batch_count == 0) return;
    tiga_clip_window(g);
    tiga_block_call(g, tiga_module_function(g, t.batch_function), {t.batch_zero, t.batch_attribute},
                    g.data_ptr(GD_TIGA_FIELD(batch_area)), t.batch_write);
    tiga_clip_screen(g);
    tiga_batch_discard(g);
    // The entries set their own modes on the board: the module's mode is no longer the one last sent.
    tiga_data(g).write_mode = kNoMode;
}

void tiga_batch_discard(Gd& g) {
    TigaData& t = tiga_data(g);
    t.batch_zero = 0;
    t.batch_write = 0;
    t.batch_count = 0;
    t.batch_last_kind = 0;
}

const BackEndReplay kTigaReplay{dl_replay_record_tiga, line_batch_flush_tiga, tiga_batch_discard};

}  // namespace gd
