// The toggles' state words: 0 or 0xFFFF flipped by NOT (IMAGE flips one bit of the visible-class mask),
// and the '*' mark of each toggle's menu line.
#include "driver/screen/toggles.h"

#include <array>

namespace gd {

namespace {
constexpr uint16_t kImageClass = 0x4000;

// A toggle's state word by its offset in the data segment (the configuration image's words lie at odd
// offsets), and when its line is marked.
struct Toggle {
    char letter;
    uint16_t word;
    bool (*on)(Gd&, uint16_t word);
};

bool bit0(Gd& g, uint16_t word) { return (g.data_word(word) & 1) != 0; }
bool picking_on(Gd& g, uint16_t) { return (g.d.cfg.picking & g.d.cfg.autoclean) != 0; }
bool image_on(Gd& g, uint16_t) { return (g.d.dl.visible_classes & kImageClass) != 0; }

// In the order the marks are refreshed.
const std::array<Toggle, 11> kToggles{{
    {'O', GD_FIELD(cfg.signal), bit0},        {'P', GD_FIELD(cfg.autoclean), bit0},
    {'h', GD_FIELD(cfg.picking), picking_on}, {'Q', GD_FIELD(cfg.fill), bit0},
    {'N', GD_FIELD(cfg.grid), bit0},          {'a', GD_FIELD(cfg.autopan), bit0},
    {'R', GD_FIELD(cfg.hotkeys), bit0},       {'S', GD_FIELD(cfg.toggle_s), bit0},
    {'L', GD_FIELD(cfg.a_cursor), bit0},      {'c', GD_FIELD(dl.visible_classes), image_on},
    {'g', GD_FIELD(dl.search), bit0},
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

void mark(Gd& g, char letter) {
    const Toggle& t = toggle_of(letter);
    toggle_mark(g, letter, t.on(g, t.word));
}

void flip(Gd& g, char letter) {
    const Toggle& t = toggle_of(letter);
    const uint16_t w = g.data_word(t.word);
    g.set_data_word(t.word, letter == 'c' ? uint16_t(w ^ kImageClass) : uint16_t(~w));
    mark(g, letter);
}
}  // namespace

void toggle_marks_refresh(Gd& g) {
    for (const Toggle& t : kToggles) toggle_mark(g, t.letter, t.on(g, t.word));
}

void toggle_mark_of(Gd& g, char letter) { mark(g, letter); }
void toggle_flip(Gd& g, char letter) { flip(g, letter); }
bool toggle_on(Gd& g, char letter) {
    const Toggle& t = toggle_of(letter);
    return t.on(g, t.word);
}

}  // namespace gd
