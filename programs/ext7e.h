#pragma once
#include "pc/dos/native_program.h"

namespace programs {

// EXT7E.EXE: a resident extension of the simulated PC on int 7Eh, not one of the system's programs but
// one that a driver links to, as a third party's extension would. Its handler carries the signature the
// drivers look for ('d', 'I', 5, 0 at bytes 2..5). It logs every call it gets (the last 32) and answers:
//
//   AX = 0        the start call: keeps the driver's code segment (DX) and its ExtInitBlock (DS:SI) and
//                 accepts with AH = 5, BX = 0x7E01 (AH = 4 when started as EXT7E REFUSE)
//   AX = 16       escape 8: a line through the driver's line entry, block words 1..5 as x1, y1, x2, y2, style
//   AX = 18       escape 9: a box through the box entry, block words 1..5 as x1, y1, x2, y2, fill
//   AX = 20       escape 10: the attribute entry with block words 1..3 as write mode, colour, background
//   AX = 22       escape 11: the trace entry with block word 1
//   AX = 24       escape 12: each of the four reserved entries
//   any other     nothing more
// Every forwarded call answers AX = the calls logged so far, DX = the AX it was given.
//
//   EXT7E         stays resident on int 7Eh (exit 1 when a copy is resident already)
//   EXT7E REFUSE  the same, but refusing the start call
//   EXT7E LOG     prints the resident copy's log (exit 1 without one)
constexpr const char* kExt7eIdentity = "EXT7E";
constexpr uint16_t kExt7eAnswer = 0x7E01;
pc::ProgramDefinition ext7e_program();

}  // namespace programs
