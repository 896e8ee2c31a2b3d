#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The driver's own menus in the menu column: the DISPLAYLIST menu and the CONFIG MENU reached from it,
// run inside Quarn's call with the pointer and keys read through the callback. Each selectable line names
// an action letter of the ActionTable.

// The DISPLAYLIST menu (and the CONFIG MENU from it) until it is left; nothing while the display list is
// off or without Quarn's callback.
void menu_displaylist(Gd& g);
// Letter M: the CONFIG MENU shown (level 2).
void menu_config(Gd& g);
// The action of a letter run with Quarn's input mode set to 1 (drawing) around it; nothing while the
// display list is off or for a letter without an action.
void menu_run_action(Gd& g, uint8_t letter);
// The current menu from line 1 to its 'Z' line, the fields below it blanked (no further than field 27).
void menu_draw(Gd& g);
// Line `line` of the current menu into menu field `line` with a colour selector; its kind and letter.
struct MenuLineInfo {
    char kind, letter;
};
MenuLineInfo menu_draw_line(Gd& g, uint16_t line, uint16_t selector);

// The ActionTable as the driver starts with it: 'A'-'Z', then 'a'-'z', each letter with its routine.
struct MenuState;
void action_table_build(MenuState& m);

}  // namespace gd
