#pragma once
#include <cstdint>

#include "pc/core/regs.h"

namespace gd {

struct Gd;

// An entry point of the code segment: where it lies, the marker bytes laid directly in front of it (a
// text another program looks for, such as "GD_SCAN"), and the native routine run when control reaches it.
struct CodeEntry {
    const char* name;
    uint16_t offset;
    const char* marker;                // nullptr: none
    void (*routine)(Gd&, pc::Regs&);   // nullptr: not reached by a call or an interrupt
};

// Layout of the driver's code segment. The bytes in front of the int 79h handler are the resident
// signature that a later start of any driver of the family reads through the int 79h vector.
namespace code {
constexpr uint16_t kFarEntry = 0x0010;      // gd_far_entry
constexpr uint16_t kInt79Handler = 0x0040;  // tsr_int79_handler: EB 02 'S' 'R' ...
constexpr uint16_t kSigDataSeg = kInt79Handler - 21;
constexpr uint16_t kSigPsp = kInt79Handler - 19;
constexpr uint16_t kSigOldOff = kInt79Handler - 17;
constexpr uint16_t kSigOldSeg = kInt79Handler - 15;
constexpr uint16_t kSigBlank = kInt79Handler - 13;
constexpr uint16_t kSigFarEntry = kInt79Handler - 12;
constexpr uint16_t kSigMarker = kInt79Handler - 10;  // "GD_D_LIB"
constexpr uint16_t kSigWord = kInt79Handler - 2;
constexpr uint16_t kStartup = 0x0080;  // tsr_startup, the program's entry
constexpr uint16_t kScanHandler = 0x00A0;  // scan_handler, the int 7Ch GD_SCAN service, behind "GD_SCAN"
// The entries handed to the int 7Eh extension (ExtInitBlock); the four reserved ones share one routine.
constexpr uint16_t kExtLine = 0x00B0;
constexpr uint16_t kExtBox = 0x00C0;
constexpr uint16_t kExtAttribute = 0x00D0;
constexpr uint16_t kExtTrace = 0x00E0;
constexpr uint16_t kExtReserved = 0x00F0;
constexpr uint16_t kSharedEnd = 0x0100;  // back-end entries lie from here on
constexpr uint16_t kEntryRoom = 0x0010;  // the least room an entry takes
}  // namespace code

// Offsets relative to the handler address H that any program reads from a resident copy.
namespace resident_sig {
constexpr int kDataSeg = -21, kPsp = -19, kOldOff = -17, kOldSeg = -15, kFarEntry = -12, kMarker = -10,
              kKind = -7;
}

}  // namespace gd
