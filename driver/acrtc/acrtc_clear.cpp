#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_drawing.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/acrtc/acrtc_register_image.h"

namespace gd {

namespace {
// The CLR list with its words filled in and the given colour word; the list keeps its stored colour word.
template <class Send>
void send_clear(Gd& g, uint16_t colour, uint16_t width_less_one, uint16_t height, Send send) {
    CommandList<4>& clear = acrtc_data(g).lists.clear;
    const uint16_t stored = clear.words[1];
    clear.words[1] = colour;
    clear.words[2] = width_less_one;
    clear.words[3] = height;
    send(g, GD_ACRTC_LIST(clear));
    clear.words[1] = stored;
}

int32_t floor_to(int32_t v, int32_t n) { return v - ((v % n) + n) % n; }

// Columns x .. x + count - 1 (step +1) or x .. x - count + 1 (step -1), each a line from row y to y + h.
void edge_columns(Gd& g, int32_t x, int32_t step, int32_t count, int16_t y, int16_t h) {
    WorkPoints& p = g.d.work;
    for (int32_t i = 0; i < count; ++i, x += step) {
        p.x1 = p.x2 = int16_t(x);
        p.y1 = y;
        p.y2 = int16_t(y + h);
        draw_styled_line(g, 0);
    }
}
}  // namespace

void draw_clear_screen(Gd& g) {
    acrtc_select_fifo(g);
    const uint16_t background = g.d.p.screen_background;
    acrtc_set_colours(g, 4, background, background);
    acrtc_home_rwp(g);
    AcrtcData& a = acrtc_data(g);
    send_clear(g, a.colour0_word, acrtc_image_word(a.board, kImageMemoryWidth), chip_y(g.d.desc.ymax),
               acrtc_send_list_paced);
    acrtc_home_rwp(g);
}

void draw_clear_window(Gd& g) {
    const WindowState& w = g.d.win;
    const int16_t ox = w.origin_x, oy = w.origin_y, width = w.clip_x2, h = w.clip_y2;
    if (width < 0 || h < 0) return;  // a window without pixels
    // The window's columns ox .. last; the whole words among them run from `words_from` to `words_to`
    // (exclusive). Columns in a word shared with pixels outside the window are cleared as lines.
    const int32_t per_word = acrtc_bits_per_pixel(g) == 8 ? 2 : 4;
    const int32_t last = int32_t(ox) + width;
    const int32_t words_from = floor_to(int32_t(ox) + per_word - 1, per_word);
    const int32_t words_to = floor_to(last + 1, per_word);
    int32_t left = width + 1, right = 0;
    if (words_to > words_from) {
        left = words_from - ox;
        right = last + 1 - words_to;
        WorkPoints& p = g.d.work;
        p.x1 = int16_t(words_from);
        p.y1 = oy;
        acrtc_point_rwp(g);
        const uint16_t words = uint16_t((words_to - words_from) / per_word);
        send_clear(g, 0, uint16_t(words - 1), chip_y(h), acrtc_send_list);
    }
    AcrtcData& a = acrtc_data(g);
    a.lists.one_word_pattern.words[2] = 0xFFFF;
    acrtc_send_list(g, GD_ACRTC_LIST(one_word_pattern));
    acrtc_reset_pattern_pointers(g);
    acrtc_set_colours(g, 4, 0, 0);
    edge_columns(g, ox, +1, left, oy, h);
    edge_columns(g, last, -1, right, oy, h);
}

}  // namespace gd
