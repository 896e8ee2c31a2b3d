#include "driver/picture/picture_save.h"

#include <algorithm>
#include <cstring>

#include "driver/clients/dos_client.h"
#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "driver/core/word_arith.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/replay.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/draw_stages.h"
#include "driver/drawing/view_transform.h"
#include "driver/picture/subwindow.h"
#include "driver/screen/windows.h"
#include "driver/view/zoom_ops.h"

namespace gd {

namespace {
constexpr uint16_t kSaved = 0, kNothingToSave = 1, kFileFailed = 2;
// The output page is written once 30 bytes or fewer are left behind its last record.
constexpr uint16_t kPageFullAt = kDlPageBytes - kDlCloseBelow;

pc::FarPtr output_ptr(Gd& g) { return g.data_ptr(GD_FIELD(buffers.open_page)); }

void header_fill(Gd& g) {
    DriverData& d = g.d;
    PictureFileHeader& h = d.picture.export_header;
    std::memcpy(h.text, kPictureText, kPictureTextBytes);
    const uint8_t tail[4] = {0x00, 0x0A, 0x0D, 0x1A};
    std::memcpy(h.tail, tail, sizeof tail);
    h.width = d.win.sub_width;
    h.height = d.win.sub_height;
    h.clip_right = uint16_t(d.win.clip_x2);
    h.clip_bottom = uint16_t(d.win.clip_y2);
    h.zoom_range = d.p.zoom_range;
    h.colour_mask = d.desc.colour_mask;
    h.version = kPictureVersion;
}

bool header_write(Gd& g) {
    const dos::Result w = dos::write(g, g.d.picture.handle, g.data_ptr(GD_FIELD(picture.export_header)),
                                     sizeof(PictureFileHeader));
    return w.ok && w.value == sizeof(PictureFileHeader);
}

// A record's points in window pixels cut to the clip window (the sub-window) by its kind, as the
// primitive would draw it; false when nothing of it shows.
bool export_points(Gd& g, uint8_t kind, DlRecord& r) {
    int16_t* c = r.coords;
    ClipPoint a{c[0], c[1]}, b{c[2], c[3]}, v{c[4], c[5]};
    const ClipWindow clip = drawing_clip(g);
    int points = 0;
    switch (kind) {
    case kDlLine:
        if (!gd_line_to_window(g, a, b)) return false;
        points = 2;
        break;
    case kDlBox:
        list_to_screen_2(g, a, b);
        if (!clip_rect(clip, a, b)) return false;
        points = 2;
        break;
    case kDlTriangle:
        list_to_screen_3(g, a, b, v);
        if (!clip_triangle_accepts(clip, a, b, v)) return false;
        points = 3;
        break;
    case kDlDot:
    case kDlMarker:
        list_to_screen_1(g, a);
        if (!clip_dot_accepts(clip, a)) return false;
        points = 1;
        break;
    case kDlCircle: {
        int16_t radius = c[2];
        list_to_screen_circle(g, a, radius);
        if (!clip_circle_accepts(clip, a.x, a.y, radius)) return false;
        c[2] = radius;
        points = 1;
        break;
    }
    default: return false;
    }
    // Relative to the sub-window's corner; a triangle's far vertices are held in a word.
    const WindowState& w = g.d.win;
    const ClipPoint p[3] = {a, b, v};
    for (int i = 0; i < points; ++i) {
        c[2 * i] = clamp_s16(int64_t(p[i].x) - w.sub_x1);
        c[2 * i + 1] = clamp_s16(int64_t(p[i].y) - w.sub_y1);
    }
    return true;
}

// What a save changes and puts back.
struct ExportKept {
    uint16_t handler, unscaled, view_mask, write_mode, colour, shift;
};
}  // namespace

bool picture_write_page(Gd& g) {
    PictureState& pic = g.d.picture;
    const dos::Result w = dos::write(g, pic.handle, output_ptr(g), kDlPageBytes);
    if (w.ok && w.value == kDlPageBytes) return true;
    pic.write_error = 1;
    return false;
}

void picture_export_record(Gd& g, uint8_t kind, pc::FarPtr record) {
    DriverData& d = g.d;
    if (d.picture.write_error != 0) return;
    DlRecord r = dl_read_record(g, record);
    if (!export_points(g, kind, r)) return;
    const uint16_t bytes = uint16_t(std::clamp<int>(2 * record_words(r.size), kDlRecordHeaderBytes, kDlRecordMaxBytes));
    DlPage& out = open_page(g);
    std::memcpy(&dl_record_at(out, d.dl.open_write), &r, bytes);
    ++out.count;
    d.dl.open_write = uint16_t(d.dl.open_write + bytes);
    if (d.dl.open_write < kPageFullAt) return;
    picture_write_page(g);
    out.count = 0;
    d.dl.open_write = kDlFirstRecord;
}

bool picture_export(Gd& g) {
    DriverData& d = g.d;
    DisplayListState& dl = d.dl;
    WindowState& w = d.win;
    d.picture.write_error = 0;
    // The open page's records take part in the walk as a stored page. When the store will not take them
    // they stay where they are, and the save fails rather than losing them or writing them out.
    if (open_page(g).count != 0) {
        dl_store_open_page(g);
        if (open_page(g).count != 0) return false;
    }
    dl_empty_open_page(g);
    const ExportKept kept{d.replay.handler, w.unscaled, dl.view_mask, w.write_mode, w.colour, d.view.current_shift};
    view_mask_of_rect(g, w.sub_width, w.sub_height, w.sub_x1, w.sub_y1);
    set_clip_window(g, w.sub_x1, w.sub_y1, w.sub_x2, w.sub_y2);
    w.unscaled = 0;
    d.replay.handler = shared_routine(ReplayId::picture_export_record);
    dl_replay_stored_pages(g, dl.view_mask);
    if (open_page(g).count != 0 && d.picture.write_error == 0) picture_write_page(g);
    window_clip_restore(g);
    if (dl.loaded_modified != 0 && dl.loaded_page != kDlNoPage) dl_write_back_page(g, dl.loaded_page);
    dl.loaded_page = kDlNoPage;
    dl.loaded_modified = 0;
    ++dl.loaded_stamp;
    d.replay.handler = kept.handler;
    w.unscaled = kept.unscaled;
    dl.view_mask = kept.view_mask;
    w.write_mode = kept.write_mode;
    w.colour = kept.colour;
    d.view.current_shift = kept.shift;
    // What the save put into the open page went to the file; none of it belongs to the list.
    dl_empty_open_page(g);
    return d.picture.write_error == 0;
}

void gd_picture_save(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    if (d.p.subwindow_open == 0 || d.p.list_on == 0) {
        r.ax = kNothingToSave;
        return;
    }
    const pc::FarPtr name{r.es, r.si};
    const dos::Result created = dos::create(g, name, 0);
    if (!created.ok) {
        r.ax = kFileFailed;
        return;
    }
    d.picture.handle = created.value;
    header_fill(g);
    bool saved = header_write(g);
    if (saved) {
        subwindow_to_window(g);
        saved = picture_export(g);
        subwindow_to_screen(g);
    }
    dos::close(g, d.picture.handle);
    // A picture file that is not whole is no picture: it is taken away again.
    if (!saved) dos::remove(g, name);
    r.ax = saved ? kSaved : kFileFailed;
}

}  // namespace gd
