// The toggles of the CONFIG MENU: state words of 0 or 0xFFFF flipped by NOT (IMAGE flips one bit of the
// visible-class mask), and the '*' mark of each toggle's menu line.
#include <array>

#include "driver/display_list_later.h"
#include "driver/menus.h"
#include "driver/toggles.h"
#include "driver/tones.h"
#include "driver/zoom_ops.h"

namespace gd {

namespace {
constexpr uint16_t kImageClass = 0x4000;

struct Toggle {
    char letter;
    uint16_t& (*word)(Gd&);
    bool (*on)(Gd&);
};

uint16_t& grid(Gd& g) { return g.d.cfg.grid; }
uint16_t& signal(Gd& g) { return g.d.cfg.signal; }
uint16_t& autoclean(Gd& g) { return g.d.cfg.autoclean; }
uint16_t& autopan(Gd& g) { return g.d.cfg.autopan; }
uint16_t& fill(Gd& g) { return g.d.cfg.fill; }
uint16_t& hotkeys(Gd& g) { return g.d.cfg.hotkeys; }
uint16_t& search(Gd& g) { return g.d.dl.search; }
uint16_t& picking(Gd& g) { return g.d.cfg.picking; }
uint16_t& a_cursor(Gd& g) { return g.d.cfg.a_cursor; }
uint16_t& image(Gd& g) { return g.d.dl.visible_classes; }
uint16_t& spare(Gd& g) { return g.d.cfg.toggle_s; }

template <uint16_t& (*W)(Gd&)>
bool bit0(Gd& g) { return (W(g) & 1) != 0; }
bool picking_on(Gd& g) { return (g.d.cfg.picking & g.d.cfg.autoclean) != 0; }
bool image_on(Gd& g) { return (g.d.dl.visible_classes & kImageClass) != 0; }

// In the order the marks are refreshed.
const std::array<Toggle, 11> kToggles{{
    {'O', signal, bit0<signal>},       {'P', autoclean, bit0<autoclean>}, {'h', picking, picking_on},
    {'Q', fill, bit0<fill>},           {'N', grid, bit0<grid>},           {'a', autopan, bit0<autopan>},
    {'R', hotkeys, bit0<hotkeys>},     {'S', spare, bit0<spare>},         {'L', a_cursor, bit0<a_cursor>},
    {'c', image, image_on},            {'g', search, bit0<search>},
}};

const Toggle& toggle_of(char letter) {
    for (const Toggle& t : kToggles)
        if (t.letter == letter) return t;
    return kToggles[0];
}

// The mark of a toggle's line: the first line with its letter in the DISPLAYLIST menu, else in the CONFIG
// MENU, each searched up to its first 'Z' line.
void toggle_mark(Gd& g, char letter, bool on) {
    for (MenuRecord* lines : {g.d.menus.displaylist, g.d.menus.config}) {
        for (int i = 0; i < kMenuLines; ++i) {
            if (lines[i].action == letter) {
                lines[i].mark = on ? '*' : ' ';
                return;
            }
            if (lines[i].action == kMenuEndLetter) break;
        }
    }
}

void mark(Gd& g, char letter) { toggle_mark(g, letter, toggle_of(letter).on(g)); }

void flip(Gd& g, char letter) {
    uint16_t& w = toggle_of(letter).word(g);
    w = letter == 'c' ? uint16_t(w ^ kImageClass) : uint16_t(~w);
    mark(g, letter);
}
}  // namespace

void toggle_marks_refresh(Gd& g) {
    for (const Toggle& t : kToggles) toggle_mark(g, t.letter, t.on(g));
}

void toggle_grid(Gd& g) { flip(g, 'N'); }
void toggle_autopan(Gd& g) { flip(g, 'a'); }
void toggle_fill(Gd& g) { flip(g, 'Q'); }
void toggle_hotkeys(Gd& g) { flip(g, 'R'); }
void toggle_search(Gd& g) { flip(g, 'g'); }
void toggle_picking(Gd& g) { flip(g, 'h'); }
void toggle_acursor(Gd& g) { flip(g, 'L'); }
void toggle_spare(Gd& g) { flip(g, 'S'); }

void toggle_signal(Gd& g) {
    flip(g, 'O');
    tone_signal(g);  // sounds only when SIGNAL is now on
}

// PICKING's mark follows AUTOCLEAN too; a running menu is drawn again to show both.
void toggle_autoclean(Gd& g) {
    flip(g, 'P');
    mark(g, 'h');
    if (g.d.screen_menu.level != 0) menu_draw(g);
}

// Images on: only the images are added to the view, without clearing it; off: the view drawn afresh.
void toggle_image(Gd& g) {
    flip(g, 'c');
    if (!image_on(g)) return view_refresh(g);
    const uint16_t classes = g.d.dl.visible_classes;
    g.d.dl.visible_classes = kImageClass;
    dl_regenerate(g);
    g.d.dl.visible_classes = classes;
}

}  // namespace gd
