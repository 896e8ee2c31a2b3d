#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/dos/native_program.h"

namespace pc {

// The TIGA communication driver TIGACD.EXE: a resident program that hooks the interrupt named by the
// option -i of the TIGA environment variable (0x7F when it has none, or gives 0) and answers there the
// link call (AH = 1, BX = 0, carry set): carry clear, BX = 0x1234 and DX:AX = its table of 78 far entry
// points. Behind the entries is the TIGA board of the machine. It loads the graphics manager and the modules
// named to it from its own directory (where the installation's files lie beside it).
constexpr const char* kTigaCdIdentity = "TIGACD";
constexpr const char* kTigaCdFile = "TIGACD.EXE";
constexpr uint16_t kTigaEntryCount = 78;
constexpr uint16_t kTigaLinkAnswer = 0x1234;
constexpr uint8_t kTigaDefaultInterrupt = 0x7F;

// The interrupt an option text such as "-i0x60 -m2" names: the characters after -i or -I, blanks skipped,
// up to the next '-' or the end, "0x"/"0X" and hex digits or decimal digits. No option, an empty one or 0
// gives 0x7F; a number above 0xFF or one with other characters in it names no interrupt.
std::optional<uint8_t> tiga_interrupt_option(std::string_view value);

ProgramDefinition tiga_cd_program_definition();

}  // namespace pc
