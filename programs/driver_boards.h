#pragma once
#include <span>
#include <string_view>

#include "driver/core/variant.h"

namespace programs {

// The machine's `board` kinds (pc/hw's board rows) an HD63484 driver program is made for; empty for a
// driver that is not one of them. The driver rows name their boards the way the driver's banner does, the
// board rows the way a script does, so the pairing is kept here, beside the programs.
std::span<const std::string_view> acrtc_board_kinds(const gd::DriverVariant& v);

}  // namespace programs
