#pragma once
#include <memory>
#include <vector>

#include "driver/core/driver_data.h"
#include "driver/core/variant.h"
#include "pc/dos/native_program.h"

namespace gd {

// The driver's data segment as it is at load: every default, table and message.
std::vector<uint8_t> build_initial_data(const DriverVariant& v);
// The banner: CR LF, then a double-line box 42 columns wide, each line ended by LF CR, then "$".
std::string build_banner(const DriverVariant& v);

// What the build writes into the driver's program file, and the native code that runs it.
pc::ProgramImage build_program_image(const DriverVariant& v);
pc::ProgramDefinition driver_program_definition(const DriverVariant& v);

}  // namespace gd
