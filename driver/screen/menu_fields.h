#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"
#include "pc/core/regs.h"

namespace gd {

// The screen-menu fields: the menu column (fields 1.., and -1..-20 from its foot), the field bar in the
// bar modes, the pull-down panel's lines, status-line box 10 (fields -21..-39) and the information box's
// grid (fields -40 and below). A field is 11 text cells with a bevel around it in the menu column.

constexpr uint16_t kFieldChars = 11;
constexpr int16_t kMenuModeColumn = 0, kMenuModePullDown = -1, kMenuModeShortBar = 3;

// Colour selectors: the normal look, the title or selected look, the highlight of the driver's menus.
constexpr uint16_t kSelectorNormal = 0, kSelectorTitle = 1, kSelectorHighlight = 3;

// API code 20: BX = field, CL = colour selector, ES:SI = text. Cached (menu column) and drawn.
void gd_menu_field(Gd& g, pc::Regs& r);
// API code 21: BX, CX = first and last field, blanked; in the pull-down mode BX = -1 opens the pull-down
// panel with CX lines and BX = -2 closes it.
void gd_menu_clear(Gd& g, pc::Regs& r);

// The drawing part of API code 20: up to 11 characters of the text into the field, then its bevel. False
// (AX = 0) when the field does not exist in the current menu mode.
bool menu_field_text(Gd& g, int16_t field, uint16_t selector, pc::FarPtr text);
// A field blanked as API code 21 blanks it (cached, 11 blanks, selector 0).
void menu_field_blank(Gd& g, int16_t field);
// Menu-column fields 1..27 drawn again from the cache with their selectors.
void menu_redraw_cached(Gd& g);

// The pull-down panel: opened under its bar field with `lines` lines (the screen beneath saved), closed
// (the screen put back); forgetting it gives its saved area up without drawing.
void pulldown_open(Gd& g, int16_t lines);
void pulldown_close(Gd& g);
void pulldown_forget(Gd& g);

// A circle of single dots in the two bevel colours around a centre of the current window (radius 0 is 1);
// `swapped` exchanges the colours.
void bevel_circle(Gd& g, int16_t x, int16_t y, int16_t radius, bool swapped);

}  // namespace gd
