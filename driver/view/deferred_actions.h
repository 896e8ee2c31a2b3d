#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// What the driver starts on its own from input (its menu, a hotkey, the autopan, an icon's letter) is a
// deferred action: it runs at once while parameter 230 is 1, else it waits with parameter 229 = 1 until
// Quarn writes 1 to parameter 230.

// The action routine (an ActionKind number) becomes the deferred action, run now or left pending.
void defer_action(Gd& g, uint16_t action);
// The deferred action run now, with colour, write mode and cursor type kept around it; 229 := 0.
void run_deferred_action(Gd& g);
// The DISPLAYLIST menu as the deferred action; nothing while the display list is off.
void menu_by_key(Gd& g);
// Lets a waiting menu key interrupt erase matching: the menu runs at once; any other key goes back to Quarn.
void poll_menu_key(Gd& g);

constexpr uint16_t kHotkeySlots = 19;
// The action of a hotkey slot (0..18).
uint16_t hotkey_action(uint16_t slot);

}  // namespace gd
