#pragma once
#include <cstdint>

namespace gd {

// The write modes of parameter 221 and of a record's attribute nibble, as every back-end takes them.
constexpr uint16_t kWriteErase = 1;
constexpr uint16_t kWriteOr = 2;
constexpr uint16_t kWriteXor = 3;
constexpr uint16_t kWriteReplace = 4;

}  // namespace gd
