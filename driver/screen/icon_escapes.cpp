// Escapes 56 to 62 and 64: Quarn's icons defined, deleted, drawn, cleared, shown and hidden, the picture
// directory and the text of the last text icon clicked. Escape 63, the pick, runs in the view's input code.
#include <cstring>

#include "driver/core/handlers.h"
#include "driver/core/variant.h"
#include "driver/core/write_modes.h"
#include "driver/screen/cursor.h"
#include "driver/screen/icons.h"
#include "driver/screen/later_steps.h"

namespace gd {

namespace {
constexpr uint16_t kAllDefined = 1, kNoIcon = 2, kNoPosition = 3;

uint16_t block_word(Gd& g, const pc::Regs& r, uint16_t index) {
    return g.mem().read16(pc::FarPtr{r.es, uint16_t(r.si + 2 * index)});
}
pc::FarPtr block_pointer(Gd& g, const pc::Regs& r, uint16_t index) {
    return pc::FarPtr{block_word(g, r, index + 1), block_word(g, r, index)};
}
void answer(pc::Regs& r, uint16_t status) {
    r.ax = status;
    r.dx = 0;
}

// The icon at the block's position (+2 column, +4 row); with none, AX = 2.
uint16_t block_icon(Gd& g, pc::Regs& r) {
    const uint16_t n = icon_find(g, block_word(g, r, 1), block_word(g, r, 2));
    answer(r, n == 0 ? kNoIcon : 0);
    return n;
}

uint16_t first_free_record(Gd& g) {
    for (uint16_t n = 1; n <= kIconCount; ++n)
        if (icon_record(g, n).position == 0) return n;
    return 0;
}

// The picture's path: the directory and the file name run together. A path longer than the buffer's 59
// characters is not made (a cut name could name another file): false.
bool picture_path(Gd& g, const IconRecord& icon) {
    DriverData& d = g.d;
    const size_t dir = strnlen(d.icons.directory, sizeof d.icons.directory);
    const size_t name = strnlen(icon.desc.picture, sizeof icon.desc.picture);
    if (dir + name >= sizeof d.path_buffer) return false;
    std::memcpy(d.path_buffer, d.icons.directory, dir);
    std::memcpy(d.path_buffer + dir, icon.desc.picture, name);
    d.path_buffer[dir + name] = 0;
    return true;
}
}  // namespace

void gd_icon_define(Gd& g, pc::Regs& r) {
    const uint16_t n = first_free_record(g);
    if (g.d.icon_count >= kIconCount || n == 0) return answer(r, kAllDefined);
    if (!icon_place(g, n, block_word(g, r, 3), block_word(g, r, 4))) return answer(r, kNoPosition);
    IconRecord& icon = icon_record(g, n);
    uint8_t desc[sizeof(IconDescription)];
    const pc::FarPtr from = block_pointer(g, r, 1);
    for (size_t i = 0; i < sizeof desc; ++i) desc[i] = g.mem().read8(pc::FarPtr{from.seg, uint16_t(from.off + i)});
    std::memcpy(&icon.desc, desc, sizeof desc);
    icon.shown = 1;
    ++g.d.icon_count;
    icon_paint_all(g);
    answer(r, 0);
}

void gd_icon_delete(Gd& g, pc::Regs& r) {
    const uint16_t n = block_icon(g, r);
    if (n == 0) return;
    if (icon_highlighted(g) == n) icon_highlight_off(g, true);
    icon_unplace(g, n);
    --g.d.icon_count;
    icon_paint_all(g);  // the icon's picture stays until something is drawn over it
}

void gd_icon_draw_image(Gd& g, pc::Regs& r) {
    const uint16_t n = block_icon(g, r);
    if (n == 0) return;
    const IconRecord& icon = icon_record(g, n);
    cursor_hide(g);
    if (picture_path(g, icon)) {
        WindowState& w = g.d.win;
        const uint16_t absolute = w.absolute_rows;
        w.absolute_rows = 1;  // the rectangle is in screen pixels
        image_read(g, icon.x1, icon.y1, icon.x2, icon.y2, g.data_ptr(GD_FIELD(path_buffer)));
        w.absolute_rows = absolute;
    }
    icon_paint_all(g);
}

void gd_icon_clear(Gd& g, pc::Regs& r) {
    const uint16_t n = block_icon(g, r);
    if (n == 0) return;
    const IconRecord& icon = icon_record(g, n);
    const uint16_t background = g.d.p.screen_background;
    cursor_hide(g);
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, background, background);
    rect_abs(g, icon_frame_rect(icon), true);
    icon_paint_all(g);
}

void gd_icon_show(Gd& g, pc::Regs& r) {
    const uint16_t n = block_icon(g, r);
    if (n == 0) return;
    icon_record(g, n).shown = 1;
    icon_paint_all(g);
}

// A hidden icon is neither painted nor reached by the pointer; what it showed stays on the screen.
void gd_icon_hide(Gd& g, pc::Regs& r) {
    const uint16_t n = block_icon(g, r);
    if (n == 0) return;
    icon_record(g, n).shown = 0;
    icon_paint_all(g);
}

void gd_icon_set_directory(Gd& g, pc::Regs& r) {
    char* dir = g.d.icons.directory;
    const pc::FarPtr from = block_pointer(g, r, 1);
    for (size_t i = 0; i < sizeof g.d.icons.directory; ++i) {
        dir[i] = char(g.mem().read8(pc::FarPtr{from.seg, uint16_t(from.off + i)}));
        if (dir[i] == 0) return;
    }
    dir[sizeof g.d.icons.directory - 1] = 0;  // a longer text is cut
}

void gd_icon_get_text(Gd& g, pc::Regs& r) {
    const char* text = g.d.icons.last_text;
    const pc::FarPtr to = block_pointer(g, r, 1);
    for (size_t i = 0; i < sizeof g.d.icons.last_text; ++i) {
        g.mem().write8(pc::FarPtr{to.seg, uint16_t(to.off + i)}, uint8_t(text[i]));
        if (text[i] == 0) break;
    }
    answer(r, 0);
}

}  // namespace gd
