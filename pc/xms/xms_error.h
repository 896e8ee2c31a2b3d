#pragma once
#include <cstdint>

namespace pc {

// The error codes an XMS driver answers in BL.
enum class XmsError : uint8_t {
    kNone = 0x00,
    kNotImplemented = 0x80,
    kOutOfMemory = 0xA0,
    kNoHandles = 0xA1,
    kBadHandle = 0xA2,
    kBadSourceHandle = 0xA3,
    kBadSourceOffset = 0xA4,
    kBadDestHandle = 0xA5,
    kBadDestOffset = 0xA6,
    kBadLength = 0xA7,
    kBadOverlap = 0xA8,
    kParityError = 0xA9,
    kNotLocked = 0xAA,
    kLocked = 0xAB,
    kLockOverflow = 0xAC,
};

}  // namespace pc
