#include "driver/picture/picture_read.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "driver/clients/dos_client.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/replay.h"
#include "driver/display_list/replay_walk.h"
#include "driver/picture/subwindow.h"
#include "driver/screen/cursor.h"

namespace gd {

namespace {
constexpr uint16_t kDrawFailed = 0xFFFF;
constexpr uint16_t kMostShift = 15;
constexpr uint8_t kReadOnly = 0;
constexpr uint16_t kOldHeaderBytes = offsetof(OldPictureRecord, coords);
// Line styles run from 0 to 9; a record of a file with another draws solid.
constexpr uint8_t kLastStyle = 9;

pc::FarPtr scratch_ptr(Gd& g) { return g.data_ptr(GD_FIELD(picture.scratch)); }

void picture_close(Gd& g) { dos::close(g, g.d.picture.handle); }

// What drawing a picture changes and puts back.
struct DrawKept {
    uint16_t shift, view_mask;
    int16_t pan_x, pan_y;
    uint16_t unscaled;
};

// A record read as the file holds it, made ready to draw in the scratch record.
void scratch_prepare(Gd& g) {
    DlRecord& r = g.d.picture.scratch;
    if (const uint16_t mode = g.d.p.picture_write_mode; mode != 0)
        r.attribute = uint8_t((r.attribute & 0xF0) | (mode & 0xFF));
    if ((r.attribute >> 4) > kLastStyle) r.attribute &= 0x0F;
}

void draw_page_records(Gd& g) {
    const bool current = g.d.picture.header.version == kPictureVersion;
    const uint16_t buffer = GD_FIELD(buffers.loaded_page);
    DlPage& page = loaded_page(g);
    dl_walk_records(
        page,
        [&](DlRecord&, uint16_t offset) {
            const pc::FarPtr at = g.data_ptr(uint16_t(buffer + offset));
            const uint16_t bytes = dl_record_bytes(page, offset, current ? kDlRecordHeaderBytes : kOldHeaderBytes);
            if (current)
                g.d.picture.scratch = dl_read_record(g, at);
            else
                picture_convert_old(g, at, bytes);
            scratch_prepare(g);
            dl_replay_record(g, g.d.picture.scratch.kind, scratch_ptr(g));
            return true;
        },
        current ? kDlRecordHeaderBytes : kOldHeaderBytes);
}
}  // namespace

bool picture_read_header(Gd& g, pc::FarPtr name) {
    PictureState& pic = g.d.picture;
    const dos::Result opened = dos::open(g, name, kReadOnly);
    if (!opened.ok) return false;
    pic.handle = opened.value;
    const dos::Result read =
        dos::read(g, pic.handle, g.data_ptr(GD_FIELD(picture.header)), sizeof(PictureFileHeader));
    if (read.ok && read.value == sizeof(PictureFileHeader)) return true;
    picture_close(g);
    return false;
}

bool picture_fit_shift(Gd& g, uint16_t& shift) {
    PictureFileHeader& h = g.d.picture.header;
    const int32_t room_x = int32_t(g.d.win.clip_x2) + 1, room_y = int32_t(g.d.win.clip_y2) + 1;
    if (shift > kMostShift) return false;
    while (room_x < h.width || room_y < h.height) {
        if (shift == kMostShift) return false;
        ++shift;
        h.width = uint16_t(h.width >> 1);
        h.height = uint16_t(h.height >> 1);
    }
    return true;
}

void picture_convert_old(Gd& g, pc::FarPtr record, uint16_t bytes) {
    OldPictureRecord old{};
    g.mem().read_block(record.linear(), std::span<uint8_t>(reinterpret_cast<uint8_t*>(&old), std::min<size_t>(bytes, sizeof old)));
    DlRecord& r = g.d.picture.scratch;
    r = DlRecord{};
    r.grid = old.grid;
    r.kind = old.kind;
    // One word longer in its new form, so that the replay reads all the coordinates it had.
    const uint8_t words = uint8_t(std::min<int>(record_words(old.size) + 1, kDlRecordMaxBytes / 2));
    r.size = uint8_t((old.size & 0xF0) | words);
    r.element = old.element;
    r.attribute = old.attribute;
    r.colour = old.colour;
    r.class_word = old.class_word;
    std::memcpy(r.coords, old.coords, sizeof r.coords);
}

void picture_read_pages(Gd& g) {
    PictureState& pic = g.d.picture;
    pic.end_of_file = 0;
    while (pic.end_of_file == 0) {
        const dos::Result read = dos::read(g, pic.handle, g.data_ptr(GD_FIELD(buffers.loaded_page)), kDlPageBytes);
        if (!read.ok || read.value < kDlPageBytes) {
            loaded_page(g).count = 0;
            pic.end_of_file = 1;
        }
        draw_page_records(g);
    }
    line_batch_flush(g);
}

void gd_picture_header(Gd& g, pc::Regs& r) {
    r.ax = r.dx = 0;
    if (g.d.p.list_on == 0 || !picture_read_header(g, pc::FarPtr{r.es, r.si})) return;
    uint16_t shift = 0;
    const bool fits = picture_fit_shift(g, shift);
    picture_close(g);
    if (!fits) return;
    r.dx = g.ds;
    r.ax = GD_FIELD(picture.header);
}

void gd_picture_draw(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    PictureState& pic = d.picture;
    DisplayListState& dl = d.dl;
    WindowState& w = d.win;
    if (d.p.list_on == 0 || r.dx > kMostShift || !picture_read_header(g, pc::FarPtr{r.es, r.si})) {
        r.ax = kDrawFailed;
        return;
    }
    pic.x = int16_t(r.bx);
    pic.y = int16_t(r.cx);
    pic.shift = r.dx;
    // The loaded-page buffer is about to hold the picture's pages.
    if (dl.loaded_modified != 0 && dl.loaded_page != kDlNoPage) dl_write_back_page(g, dl.loaded_page);
    if (!picture_fit_shift(g, pic.shift)) {
        picture_close(g);
        r.ax = kDrawFailed;
        return;
    }
    const int32_t x2 = std::min<int32_t>(int32_t(pic.x) + pic.header.width, w.clip_x2);
    const int32_t y2 = std::min<int32_t>(int32_t(pic.y) + pic.header.height, w.clip_y2);
    r.ax = 0;
    if (!subwindow_clip(g, pic.x, pic.y, x2, y2)) return picture_close(g);
    cursor_hide(g);
    const DrawKept kept{d.view.current_shift, dl.view_mask, d.view.pan_x, d.view.pan_y, w.unscaled};
    DrawingStateKept drawing(g);
    // Drawn as a view of the picture at the reduction shift. The position is the view's pan (in screen
    // pixels at that shift), which places a point p at (p >> shift) + position exactly as adding the
    // position shifted up would, without running over a word at large shifts.
    w.unscaled = 0;
    d.view.current_shift = pic.shift;
    dl.view_mask = 0;  // not the whole plane: every line is clipped
    d.view.pan_x = int16_t(-pic.x);
    d.view.pan_y = int16_t(-pic.y);
    picture_read_pages(g);
    dl.loaded_page = kDlNoPage;
    dl.loaded_modified = 0;
    ++dl.loaded_stamp;
    d.view.current_shift = kept.shift;
    dl.view_mask = kept.view_mask;
    d.view.pan_x = kept.pan_x;
    d.view.pan_y = kept.pan_y;
    w.unscaled = kept.unscaled;
    window_clip_restore(g);
    picture_close(g);
}

}  // namespace gd
