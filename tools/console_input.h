#pragma once
#include <cstdint>

#include "tools/tool.h"

// Console input of the tools' library: the mouse through int 33h, keys through DOS and the BIOS.
namespace tools {

constexpr uint16_t kNoInput = 0;
constexpr uint16_t kMouseButton = 512;

// The next input event: a pushed-back one first; else the mouse (column and row in characters, code 512
// for a button) or a waiting key (1-255, or 256 + the scan code of an extended key). With no input the
// heap is examined and reported; the code stays 0.
void read_input_event(Tool& t, uint16_t& column, uint16_t& row, uint16_t& code);
void push_input_event(Tool& t, uint16_t column, uint16_t row, uint16_t code);
void show_mouse_cursor(Tool& t);
void hide_mouse_cursor(Tool& t);
// Waits for a key (int 16h function 10h) and maps it: Esc 27, the arrows 328, 331, 333, 336, Ctrl with the
// arrows 371, 372, 656, 672; any other key 13.
uint16_t read_bios_key(Tool& t);
void flush_keyboard(Tool& t);
// Waits until at least `ms` milliseconds of the time of day have passed.
void delay_ms(Tool& t, uint32_t ms);

}  // namespace tools
