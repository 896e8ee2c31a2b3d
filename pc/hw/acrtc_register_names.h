#pragma once
#include <cstdint>
#include <string>

namespace pc {

// Names of the HD63484's registers for logs and traces.

// A control register at an even address (0x00 is the FIFO entry): e.g. "CCR", "HSR", "SAR1H"; "R9E" for an
// address the chip has no register at.
std::string acrtc_register_name(uint8_t address);

// A drawing-parameter register as WPR and RPR number it: e.g. "CL0", "PRC pointer", "ADR x min", "RWP high";
// "PR1F" for a number the chip has no register at.
std::string acrtc_parameter_register_name(uint8_t number);

}  // namespace pc
