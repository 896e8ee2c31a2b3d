#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd::bios {

// The driver's calls of the BIOS, with the registers a DOS program sets, on the stack it was entered on.
void set_cursor(Gd& g, uint8_t row, uint8_t column);  // int 10h AH = 02h, page 0
void write_char(Gd& g, uint8_t c, uint8_t attribute);  // int 10h AH = 09h, page 0, once
uint16_t read_key(Gd& g);                              // int 16h AH = 00h: scan code and character

}  // namespace gd::bios
