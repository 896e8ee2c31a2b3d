#include "boards/tiga/tiga_drawing.h"

#include <algorithm>

#include "boards/tiga/tiga_data.h"
#include "boards/tiga/tiga_link.h"
#include "boards/tiga/tiga_start.h"
#include "driver/screen/menu_fields.h"

namespace gd {

namespace {
namespace command {
constexpr uint16_t kSetClip = 0x3E2D, kDrawPoint = 0x3C10, kGetPixel = 0x3C1A, kDrawLine = 0x3C0C,
                   kStyledLine = 0x7C02, kFillRect = 0x3C17, kFrameRect = 0x3C00 | 0x12, kFrameOval = 0x3C0D,
                   kFillOval = 0x3C14, kPatternOval = 0x3C3D, kCopy = 0x3C0B, kText = 0x7E40, kCursor = 0x3E36,
                   kSetPalette = 0x3E29, kGetPalette = 0x7E08, kVgaMode = 5, kGraphicsMode = 0xFFFF;
}  // namespace command
namespace module_fn {
constexpr uint16_t kMarker = 2, kTriangles = 8, kMode = 0x0C;
}
constexpr uint16_t kStyleCount = 10;
constexpr uint16_t kFilledDisc = 7;

bool off(Gd& g) { return !tiga_started(g); }

void cmd(Gd& g, uint16_t c, std::initializer_list<int> args) { tiga_word_call(g, tiga_entry::kCmd, c, args); }

uint32_t style_pattern(Gd& g, uint16_t style) {
    const uint16_t p = tiga_data(g).line_styles[style % kStyleCount];
    return uint32_t(p) << 16 | p;
}

void video_mode(Gd& g, uint16_t mode) {
    tiga_wait_board(g);
    tiga_call(g, tiga_entry::kSetVideoMode, {mode, 0});
    tiga_wait_board(g);
}
}  // namespace

void tiga_set_colours(Gd& g, uint16_t mode, uint16_t colour, uint16_t background) {
    if (off(g)) return;
    TigaData& t = tiga_data(g);
    t.write_mode = uint16_t(mode & 7);
    t.colour = colour;
    t.colour2 = background;
    tiga_block_call(g, tiga_module_function(g, module_fn::kMode), {t.write_mode, colour, background}, std::nullopt, 0);
}

// The replay sends its lines in batches of its own (boards/tiga/tiga_replay.cpp), so the line batch's
// polyline is never called in this driver.
void tiga_polyline(Gd&, uint16_t, uint16_t) {}

void gd_set_palette_entry_tiga(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (off(g) || g.d.desc.colour_mask == 1) return;
    tiga_word_call(g, tiga_entry::kCmdB, command::kSetPalette, {uint16_t(index & 0xFF), 0, red, green, blue, 0});  // BL
}

void gd_get_palette_entry_tiga(Gd& g, uint16_t index, pc::FarPtr rgb) {
    if (off(g) || g.d.desc.colour_mask == 1) return;
    auto out = [&](int i) { return tiga_output(g.data_ptr(uint16_t(GD_TIGA_FIELD(palette_words) + 2 * i)), 2); };
    tiga_typed_call(g, tiga_entry::kTypedOutB, command::kGetPalette, {tiga_value32(index), out(0), out(1), out(2), out(3)});
    const TigaData& t = tiga_data(g);
    for (uint16_t i = 0; i < 3; ++i) g.mem().write8(rgb + i, uint8_t(t.palette_words[i]));
}

void draw_clear_screen_tiga(Gd& g) {
    if (off(g) || g.d.desc.colour_mask == 255) return;
    tiga_set_colours(g, 4, g.d.p.screen_background, 0);
    cmd(g, command::kFillRect, {g.d.desc.xmax + 1, g.d.desc.ymax + 1, 0, 0});
}

void draw_clear_window_tiga(Gd& g) {
    if (off(g)) return;
    const WindowState& w = g.d.win;
    tiga_set_colours(g, 4, 0, 0);
    cmd(g, command::kFillRect, {w.clip_x2 + 1, w.clip_y2 + 1, w.origin_x, w.origin_y});
}

void drawing_lock_on_tiga(Gd& g) {
    g.d.p.drawing_lock = 0xFFFF;
    if (off(g) || g.d.p.clear_at_close != 0) return;
    video_mode(g, command::kVgaMode);
}

void drawing_lock_off_tiga(Gd& g) {
    g.d.p.drawing_lock = 0;
    if (off(g)) return;
    video_mode(g, command::kGraphicsMode);
}

void draw_dot_tiga(Gd& g) {
    if (off(g)) return;
    cmd(g, command::kDrawPoint, {g.d.work.x1, g.d.work.y1});
}

uint16_t read_pixel_tiga(Gd& g) {
    if (off(g)) return 0;
    return uint16_t(tiga_word_call(g, tiga_entry::kCmdResult, command::kGetPixel, {g.d.work.x1, g.d.work.y1}));
}

void draw_styled_line_tiga(Gd& g, uint16_t style) {
    if (off(g)) return;
    const WorkPoints& p = g.d.work;
    if (style == 0 || style >= kStyleCount) {
        cmd(g, command::kDrawLine, {p.x1, p.y1, p.x2, p.y2});
        return;
    }
    tiga_typed_call(g, tiga_entry::kTypedResult, command::kStyledLine,
                    {tiga_short(p.x1), tiga_short(p.y1), tiga_short(p.x2), tiga_short(p.y2),
                     tiga_value32(style_pattern(g, style)), tiga_short(0)});
}

void draw_rectangle_tiga(Gd& g, bool filled) {
    if (off(g)) return;
    const WorkPoints& p = g.d.work;
    if (filled) cmd(g, command::kFillRect, {p.x2 - p.x1 + 1, p.y2 - p.y1 + 1, p.x1, p.y1});
    else cmd(g, command::kFrameRect, {p.x2 - p.x1, p.y2 - p.y1, p.x1, p.y1});
}

// A circle of radius 8 or less is drawn solid unless it is a filled disc.
void draw_circle_tiga(Gd& g) {
    if (off(g)) return;
    const WorkPoints& p = g.d.work;
    uint16_t style = g.d.p.line_style;
    tiga_clip_window(g);
    if (p.radius <= 8 && style != kFilledDisc) style = 0;
    const int r = p.radius, d = 2 * r + 1, x = p.x1 - r, y = p.y1 - r;
    switch (style & 7) {
    case 0: cmd(g, command::kFrameOval, {d, d, x, y}); break;
    case kFilledDisc: cmd(g, command::kFillOval, {d, d, x, y}); break;
    default: {
        const uint16_t pattern = tiga_data(g).line_styles[style & 7];
        cmd(g, command::kPatternOval, {d, d, x, y, pattern, pattern, 0});
        break;
    }
    }
    tiga_clip_screen(g);
}

void fill_triangle_tiga(Gd& g) {
    if (off(g)) return;
    TigaData& t = tiga_data(g);
    const WorkPoints& p = g.d.work;
    const uint16_t entry[7] = {uint16_t((t.write_mode & 0x0F) << 8 | (t.colour & 0xFF)),
                               uint16_t(p.x1), uint16_t(p.y1), uint16_t(p.x2), uint16_t(p.y2), uint16_t(p.x3),
                               uint16_t(p.y3)};
    for (uint16_t i = 0; i < 7; ++i) g.set_data_word(uint16_t(GD_TIGA_FIELD(row_pack) + 2 * i), entry[i]);
    tiga_clip_window(g);
    tiga_block_call(g, tiga_module_function(g, module_fn::kTriangles), {0, entry[0]},
                    g.data_ptr(GD_TIGA_FIELD(row_pack)), sizeof entry);
    tiga_clip_screen(g);
}

void draw_glyph_scaled_tiga(Gd& g) {
    if (off(g)) return;
    const GlyphDescriptor& glyph = g.d.glyph;
    tiga_typed_call(g, tiga_entry::kTyped, tiga_module_function(g, module_fn::kMarker),
                    {tiga_short(glyph.code), tiga_short(g.d.work.x1), tiga_short(g.d.work.y1),
                     tiga_short(glyph.scale & 15)});
}

void tiga_text(Gd& g, int16_t x, int16_t y, pc::FarPtr text) {
    tiga_typed_call(g, tiga_entry::kTypedResult, command::kText, {tiga_short(x), tiga_short(y), tiga_string(text)});
}

void tiga_draw_string(Gd& g, pc::FarPtr text, uint16_t foreground, uint16_t background) {
    const int16_t x = g.d.work.x1, y = g.d.work.y1;
    // A font without a fixed width does not cover the field: its background goes under it first.
    if (tiga_data(g).background_box != 0) {
        tiga_set_colours(g, 4, background, background);
        cmd(g, command::kFillRect, {int(kFieldChars) * g.d.p.cell_width, g.d.p.cell_height, x, y});
    }
    tiga_set_colours(g, 4, foreground, background);
    tiga_text(g, x, y, text);
}

void menu_field_text_tiga(Gd& g, int16_t x, int16_t y, uint16_t foreground, uint16_t background, pc::FarPtr text) {
    if (off(g)) return;
    g.d.work.x1 = x;
    g.d.work.y1 = y;
    tiga_draw_string(g, text, foreground, background);
}

void draw_glyph_cell_tiga(Gd& g, uint8_t code) {
    if (off(g)) return;
    TigaData& t = tiga_data(g);
    t.char_buffer[0] = char(code);
    t.char_buffer[1] = 0;
    tiga_clip_screen(g);
    tiga_text(g, g.d.work.x1, g.d.work.y1, g.data_ptr(GD_TIGA_FIELD(char_buffer)));
}

uint16_t copy_block_tiga(Gd& g) {
    TigaData& t = tiga_data(g);
    const CopyRecord& c = g.d.copy;
    t.copy_width = uint16_t(c.x2 - c.x1 + 1);
    t.copy_height = uint16_t(c.y2 - c.y1 + 1);
    return 0xFFFF;
}

void copy_block_to_tiga(Gd& g) {
    if (off(g)) return;
    const CopyRecord& c = g.d.copy;
    if (c.dest_x == c.x1 && c.dest_y == c.y1) return;
    const TigaData& t = tiga_data(g);
    cmd(g, command::kCopy, {int16_t(t.copy_width), int16_t(t.copy_height), c.x1, c.y1, c.dest_x, c.dest_y});
}

void tiga_clip_window(Gd& g) {
    const WindowState& w = g.d.win;
    cmd(g, command::kSetClip,
        {w.clip_x2 - w.clip_x1 + 1, w.clip_y2 - w.clip_y1 + 1, w.clip_x1 + w.origin_x, w.clip_y1 + w.origin_y});
}

void tiga_clip_screen(Gd& g) { cmd(g, command::kSetClip, {g.d.desc.xmax + 1, g.d.desc.ymax + 1, 0, 0}); }

void tiga_put_pixel(Gd& g, int16_t x, int16_t y, uint16_t p) {
    tiga_set_colours(g, 4, p, p);
    cmd(g, command::kDrawPoint, {x, y});
}

void cursor_draw_tiga(Gd& g, pc::Regs&) {
    if (off(g)) return;
    tiga_call(g, tiga_entry::kCursorPosition, {uint16_t(g.d.cursor_x), uint16_t(g.d.cursor_y)});
    cmd(g, command::kCursor, {1});
}

void cursor_restore_tiga(Gd& g, pc::Regs&) {
    if (off(g)) return;
    cmd(g, command::kCursor, {0});
}

void tiga_sync(Gd& g, pc::Regs& r) {
    const pc::Regs kept = r;
    if (!off(g)) tiga_wait_board(g);
    r = kept;
}

}  // namespace gd
