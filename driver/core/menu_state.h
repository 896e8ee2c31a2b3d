#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kCachedFields = 27;  // menu-column fields 1..27
constexpr uint16_t kActionLetters = 52;

#pragma pack(push, 1)
// A menu-column field as Quarn wrote it last: its selector and text (blank-padded to 11 characters).
struct MenuFieldCacheRecord {
    uint8_t selector;
    char text[12];
};

// One letter of the ActionTable: the letter's code word and its action routine (0 = nothing).
struct ActionEntry {
    uint16_t letter;
    uint16_t routine;
};

// The driver's menus and the screen-menu fields they are drawn in.
struct MenuState {
    uint16_t current;         // 0 the DISPLAYLIST menu, 1 the CONFIG MENU
    uint8_t level;            // 1 DISPLAYLIST shown, 2 CONFIG MENU shown, 0 no menu
    uint8_t highlighted_kind; // kind byte of the highlighted line
    uint16_t highlighted;     // 1-based menu line; 2 at load
    uint16_t pointer_line;    // the line last under the pointer or chosen by a key; 2 at load
    uint16_t line_count;      // the 'Z' line's number + 1, set at every drawing of a menu
    uint16_t active;          // 0xFFFF while a menu runs
    uint16_t own_menu;        // set while the driver draws its own lines: the field cache is left alone
    // The field being drawn
    int16_t field;
    uint16_t selector;
    uint16_t no_bevel;
    int16_t field_x, field_y;  // its top-left corner, absolute screen pixels
    char text[12];             // a text the driver draws into a field: 11 characters and a NUL
    char value_text[34];       // a statistics value as digits
    MenuFieldCacheRecord cache[kCachedFields];
    uint8_t cache_pad;
    ActionEntry actions[kActionLetters];  // 'A'-'Z', then 'a'-'z'
};
#pragma pack(pop)
static_assert(sizeof(MenuFieldCacheRecord) == 13);
static_assert(offsetof(MenuState, actions) % 2 == 0 && sizeof(MenuState) % 2 == 0);

}  // namespace gd
