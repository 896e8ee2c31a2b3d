#pragma once
#include <cstdint>
#include <vector>

namespace gd {

struct DriverVariant;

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
constexpr uint16_t kSize = 0x0100;
}  // namespace code

// Offsets relative to the handler address H that any program reads from a resident copy.
namespace resident_sig {
constexpr int kDataSeg = -21, kPsp = -19, kOldOff = -17, kOldSeg = -15, kFarEntry = -12, kMarker = -10,
              kKind = -7;
}

std::vector<uint8_t> build_code_segment(const DriverVariant& v);

}  // namespace gd
