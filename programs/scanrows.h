#pragma once
#include "pc/dos/native_program.h"

namespace programs {

// SCANROWS.EXE: a small program of the simulated PC that is not one of the drivers but uses one, as other
// programs beside Quarn do: it finds the GD_SCAN service behind the "GD_SCAN" marker of the int 7Ch
// handler and reads or writes rows of the driver's drawing window between Quarn's calls.
//
//   SCANROWS                     query: the window's width and height and the colour mask (exit 0),
//                                exit 2 while the drawing lock is on
//   SCANROWS READ FIRST LAST F   window rows FIRST..LAST, clip-x2 bytes each, into the file F (exit 0),
//                                exit 3 at a row below the window
//   SCANROWS WRITE X Y F         the bytes of F as one row at window point X, Y (service 2)
//   SCANROWS BITS X Y F          the bytes of F as a row of eight pixels a byte (service 3)
//
// The writes exit 0 when GD_SCAN answered 0, else 4. No GD_SCAN on int 7Ch: exit 1; bad arguments or a
// file that cannot be made or read: exit 5.
constexpr const char* kScanRowsIdentity = "SCANROWS";
pc::ProgramDefinition scanrows_program();

}  // namespace programs
