#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The message printer: byte-coded scripts (TextScript) in the driver's data that print characters,
// numbers and bit rows to DOS, the BIOS text screen, status line -1 or the console cells. Bytes below
// 0x80, 0x80 itself and 0xA1 up are characters; 0x81 ends a script; 0x82-0xA0 are opcodes with inline
// operands. A script ends as well where its bytes or the words it names would leave the data segment.

constexpr uint8_t kScriptEnd = 0x81;

// Runs the script at DS:script with the caller's registers kept in the register dump first.
void script_run_dump(Gd& g, const pc::Regs& caller, uint16_t script);
// Runs the script without touching the dump; the drawing in progress (the work points) is kept around it.
void script_run(Gd& g, uint16_t script);
// One character by the output mode, and `count` bits of `bits`, most significant first.
void script_put_char(Gd& g, uint8_t c);
void script_put_bits(Gd& g, uint16_t bits, uint16_t count);

// The trace of a call that the gate refused: "Function:" and the code, or for code 80 "gd_vari:" and the
// escape sub-code, on status line -1. All registers are kept.
void trace_call(Gd& g, const pc::Regs& r);

// The message state as the driver starts with it: output defaults and the driver's own scripts.
struct MessageState;
MessageState initial_message_state();

}  // namespace gd
